#pragma once

#include <fontconfig/fontconfig.h>

// Fontconfig's own start reads the system's configuration and then, as a second pass, every
// template in its folder of available configurations (those not enabled included), only so that
// it can list their descriptions; nothing read in that pass takes part in matching a font. On a
// desktop with a few dozen templates that pass is some 40 % of fontconfig's start, and a start of
// the editor waits for it before it draws its first text. We load the configuration the same way
// fontconfig does, leave the templates out and make the result current, so that fontconfig finds
// it in place when Qt first asks for it.

enum class FontConfigurationStart {
    Loaded,           // the configuration is current; fontconfig will not load its own
    LeftToFontconfig, // fontconfig's own start loads it, with its warnings and fallbacks
};

// The system's configuration, the file FONTCONFIG_FILE names or else fontconfig's default, loaded
// and with its fonts listed as fontconfig's own start does but without the templates; the caller
// owns it (FcConfigDestroy). Null where fontconfig's own start should run instead: its debugging
// output is asked for (FC_DEBUG), there is no configuration file, it does not load, or it names
// no cache folder (fontconfig then adds its defaults with a warning).
FcConfig* loadConfigurationWithoutTemplates();

// Makes that configuration current. Before anything else asks fontconfig for a font.
FontConfigurationStart loadFontConfiguration();
