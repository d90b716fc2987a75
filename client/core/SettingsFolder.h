// The folder of the per-user settings when the environment does not name a
// home folder: Qt would take "/" for it and keep the settings in /.config.
#pragma once

// Without HOME (unset or empty) and without an absolute XDG_CONFIG_HOME,
// points Qt's per-user INI folder at <home>/.config, the home folder taken
// from the password database; otherwise changes nothing (Qt's own choice,
// XDG_CONFIG_HOME or ~/.config, or a folder a test set, stays).
void UseHomeFolderOfUser();
