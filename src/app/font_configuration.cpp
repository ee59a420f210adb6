#include "app/font_configuration.h"

#include <cstdlib>

namespace {

bool namesCacheFolder(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

} // namespace

FcConfig* loadConfigurationWithoutTemplates() {
    // Fontconfig reads FC_DEBUG only in its own start; with ours, what was asked would not show.
    if (const char* debug = std::getenv("FC_DEBUG"); debug && *debug)
        return nullptr;
    // Every call here names the configuration: one given none makes fontconfig load its own.
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    // Without a file, fontconfig's start complains once and uses its built-in fallback.
    if (FcChar8* file = FcConfigGetFilename(config, nullptr)) {
        FcStrFree(file);
        if (FcConfigParseAndLoad(config, nullptr, FcTrue) && namesCacheFolder(config) &&
            FcConfigBuildFonts(config))
            return config;
    }
    FcConfigDestroy(config);
    return nullptr;
}

FontConfigurationStart loadFontConfiguration() {
    FcConfig* config = loadConfigurationWithoutTemplates();
    if (!config)
        return FontConfigurationStart::LeftToFontconfig;
    const bool current = FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return current ? FontConfigurationStart::Loaded : FontConfigurationStart::LeftToFontconfig;
}
