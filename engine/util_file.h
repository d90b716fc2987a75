// Opening the files of the working folder that the engine reads and writes
// (orven.ini, server.log, trace.log): only regular files, never blocking,
// and for the logs never through a symbolic link.
#pragma once

#include <cstdio>

enum class Links { Follow, Refuse };

// open(2) with flags, O_NONBLOCK and O_CLOEXEC (and O_NOFOLLOW when links
// are refused; mode 0666 when the file is created), then fstat: the stream
// (fdopen with mode) when it is a regular file, else null with nothing left
// open. A FIFO, a device, a folder or a link (when refused) count as a file
// that cannot be opened.
FILE* Util_OpenRegular(const char* path, int flags, const char* mode, Links links);
