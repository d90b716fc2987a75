// Connection-level SQLite settings of the engine's one connection.
#pragma once

// Sets connection-level SQLite settings (a page cache for the whole
// reference database) on gHDBC right after it opened; untraced,
// every failure ignored.
void Tune_Connection();
