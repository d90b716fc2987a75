// The options dialog of the French build: its access keys, whose letters
// differ from the English ones, from the view size box, and its Default combo
// showing SCIAN 2017 whole.
#include "default_combo.h"
#include "options_access_keys.h"

namespace {

TEST_F(ViewSizeAccessKeys, FrenchLettersFromTheViewSizeBoxRunWhatAClickRuns) {
    expectEveryCase("&Annuler");
}

TEST_F(DefaultCombo, SCIAN2017AsTheDefaultShowsWhole) { expectShownWhole("SCIAN 2017", "CITI"); }

}  // namespace
