// The options dialog of the French build: its access keys, whose letters
// differ from the English ones, from the view size box.
#include "options_access_keys.h"

namespace {

TEST_F(ViewSizeAccessKeys, FrenchLettersFromTheViewSizeBoxRunWhatAClickRuns) {
    expectEveryCase("&Annuler");
}

}  // namespace
