// Stored settings that the English client cannot use as they are (window
// places, options out of range), and every window placed by its shown size.
#include "stored_settings.h"

namespace {

const FailureTexts kEnglish{"Type mismatch", "Overflow"};

TEST(StoredSettings, UnreadablePlaceGivesOneBoxAndTheWindowAtItsDesignedPlace) {
    CheckUnreadablePlaces(kEnglish);
}

TEST(StoredSettings, OptionsOutOfRangeGiveTheirOutcomeAndTheWindowOpens) {
    CheckOptionsOutOfRange(kEnglish);
}

TEST(StoredSettings, EveryWindowIsPlacedByItsShownSize) { CheckPlacesByShownSize(); }

}  // namespace
