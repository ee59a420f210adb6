#pragma once

// The descriptor holder and the system's reasons live in core, where the data-file reader uses
// them; this name stays for the code of this folder that includes it.
#include "core/posix_file.h"
