// The French build's options dialog: its Default combo shows SCIAN 2017 whole.
#include "default_combo.h"

namespace {

TEST_F(DefaultCombo, SCIAN2017AsTheDefaultShowsWhole) { expectShownWhole("SCIAN 2017", "CITI"); }

}  // namespace
