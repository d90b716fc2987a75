// Where the help of a client build lives on Linux: HTML pages in a folder
// beside the program, named after the build's help file (MervoHelp for
// MervoHelp.hlp), one page per help command.
#pragma once

#include <QString>

#include <cstdint>

// The help commands the main window gives (the legacy viewer's numbers).
enum class HelpCommand : int32_t {
    Contents = 11,      // the help topics: the contents page (Help > Contents, F1)
    KeywordIndex = 261  // a keyword search with no keyword: the index page
};

// The page that a help command opens, for the help file name set at
// start-up (a bare file name) and the program's folder.
QString HelpPagePath(const QString& programFolder, const QString& helpFile, HelpCommand command);
