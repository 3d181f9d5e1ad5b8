#pragma once

#include <QString>

// The path the program was started by, with symbolic links left as they
// are: a link "KordelSetLTE" to "KordelSet" runs as KordelSetLTE, with its
// own caption, baud rate and settings file beside the link. `argv0` is the
// program's first argument; a bare name is looked up on PATH. Falls back to
// `resolvedPath` (the file the kernel ran) when the first argument does not
// name the program.
QString invokedExecutablePath(const QString &argv0, const QString &resolvedPath);
