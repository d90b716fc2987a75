// The guard of guarded procedures: one box 5008 per failure, and the
// continuation rules for statements, conditions and loops.
#include "test_fakes.h"

#include <stdexcept>

namespace {

class ErrorConvention : public ClientTest {};

TEST_F(ErrorConvention, FailingStatementAssignsNothingAndTheNextRuns) {
    int16_t value = 7;
    QStringList ran;
    Try([&] { value = ToInteger("40000"); });
    Try([&] { ran << "next"; });
    Try([&] { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(value, 7);
    EXPECT_EQ(ran, QStringList{"next"});
    EXPECT_EQ(boxes(), (QStringList{Box5008(ErrOverflow, "Overflow"),
                                    Box5008(ErrInternal, "disk on fire")}));
    for (const auto& box : platform->boxes) {
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
}

TEST_F(ErrorConvention, FailingConditionEntersItsFirstBranch) {
    EXPECT_TRUE(TryIf([] { return ToInteger("abc") > 0; }));
    EXPECT_FALSE(TryIf([] { return ToInteger("-1") > 0; }));
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(ErrorConvention, LoopRules) {
    // A failing start runs the body once; a body failure goes on with the next item.
    QStringList seen;
    TryForEach([]() -> QStringList { throw ClientError::NoObject(); },
               [&](const QString& item) { seen << "body:" + item; });
    EXPECT_EQ(seen, QStringList{"body:"});
    seen.clear();
    TryForEach([] { return QStringList{"a", "b", "c"}; }, [&](const QString& item) {
        Try([&] {
            if (item == "b") throw ClientError::Subscript();
            seen << item;
        });
    });
    EXPECT_EQ(seen, (QStringList{"a", "c"}));
    EXPECT_EQ(boxes().size(), 2);
}

TEST_F(ErrorConvention, CaptionIsTheApplicationTitle) {
    platform->setApplicationTitle("Mervo");
    Try([] { throw ClientError::TypeMismatch(); });
    EXPECT_EQ(platform->boxes.at(0).caption, "Mervo");
}

}  // namespace
