// Stored settings that the French client cannot use as they are: the same
// outcomes as in English, with the boxes wholly in French; and the places
// by the French windows' shown sizes.
#include "stored_settings.h"

namespace {

const FailureTexts kFrench{QString::fromUtf8("Incompatibilité de type"),
                           QString::fromUtf8("Dépassement de capacité")};

TEST(FrenchStoredSettings, UnreadablePlaceGivesOneBoxAndTheWindowAtItsDesignedPlace) {
    CheckUnreadablePlaces(kFrench);
}

TEST(FrenchStoredSettings, OptionsOutOfRangeGiveTheirOutcomeAndTheWindowOpens) {
    CheckOptionsOutOfRange(kFrench);
}

// French captions make other widths: the menu bar must still count.
TEST(FrenchStoredSettings, EveryWindowIsPlacedByItsShownSize) { CheckPlacesByShownSize(); }

}  // namespace
