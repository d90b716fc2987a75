// Access keys that are accented letters ("&À propos du Druvel...") answer
// their letter without the accent too: keyboards without the accented key
// (Canadian French, US, German) have no other way to them, and a dead key
// pressed before the letter reaches a menu as the bare letter.
#pragma once

#include <QChar>

class QString;

namespace compat {

// The letter without its accents, upper case ('à', 'À' and 'a' give 'A');
// other characters upper case as they are.
QChar BareLetter(QChar c);
// True when the character answers the caption's access key, an accented
// letter, by their bare letter only: the character is that letter without
// the accent or with another one (as a dead key composes it). The access
// key itself Qt serves; a bare access key answers only itself.
bool AnswersByBareLetter(const QString& caption, QChar typed);

}  // namespace compat
