// The compatibility layer's fitting of combos (beside the caption tests of
// test_compat.cpp): a combo refits whenever its current text changes, grows
// into the free room beside it for a text too wide even for the narrow face,
// and its drop-down list is as wide as its items.
#include "window_test.h"

#include "Captions.h"
#include "Click.h"
#include "Controls.h"
#include "Twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

#include <functional>

namespace {

using namespace compat;

const QString kNarrowFamily = QStringLiteral("Liberation Sans Narrow");

// The coder types over the whole text of an editable combo.
void TypeOver(QComboBox* combo, const char* text) {
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

// Every way a combo's current text changes refits it: to the narrow face
// for a text too wide for the normal one, back for a short one. The long
// texts fit the narrow face of boxes of the options dialog's default combo
// (1080 twips) and of a concordance slot's code combo (1215 twips).
TEST(Captions, CombosRefitWheneverTheirTextChanges) {
    using Change = std::function<void(QComboBox*)>;
    const struct {
        const char* route;
        bool editable;
        int widthTw;
        Change toLong;
        Change toShort;
    } routes[] = {
        {"index set from code", false, 1080, [](QComboBox* c) { SetListIndex(c, 1); },
         [](QComboBox* c) { SetListIndex(c, 0); }},
        {"the coder's arrow keys", false, 1080,
         [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Down); },
         [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Up); }},
        {"a refill", false, 1080,
         [](QComboBox* c) {
             ClearList(c);
             AddItems(c, {"NAF rev. 2", "ISIC"});
             SetListIndex(c, 0);
         },
         [](QComboBox* c) {
             ClearList(c);
             AddItems(c, {"NAF rev. 2"});
         }},
        {"text set from code", true, 1215, [](QComboBox* c) { c->setEditText("1234567890"); },
         [](QComboBox* c) { c->setEditText("01.11A"); }},
        {"typing", true, 1215, [](QComboBox* c) { TypeOver(c, "1234567890"); },
         [](QComboBox* c) { TypeOver(c, "0111"); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        QWidget window;
        QComboBox* combo =
            r.editable ? NewEditableCombo(&window, "cbo") : NewDropDownList(&window, "cbo");
        PlaceTw(combo, 0, 0, r.widthTw, 315);
        AddItems(combo, {"ISIC", "NAF rev. 2"});
        SetListIndex(combo, 0);
        window.show();
        EXPECT_EQ(combo->font().family(), QApplication::font().family());
        r.toLong(combo);
        EXPECT_EQ(combo->font().family(), kNarrowFamily) << combo->currentText().toStdString();
        EXPECT_TRUE(CaptionFits(combo));
        r.toShort(combo);
        EXPECT_EQ(combo->font().family(), QApplication::font().family())
            << combo->currentText().toStdString();
    }
}

// A plain drop-down list keeps the width of its box: every item must show
// whole, beside the scroll bar of a long list too.
TEST(Captions, DropDownListsAreAsWideAsTheirWidestItem) {
    const struct {
        const char* what;
        int items;
    } cases[] = {{"a short list", 3}, {"a list that scrolls", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        QComboBox* combo = NewEditableCombo(&window, "cboClassification");
        PlaceTw(combo, 0, 0, 1215, 300);
        QStringList codes;
        for (int i = 0; i + 1 < c.items; ++i) codes << QString::number(100000 + i);
        codes << QStringLiteral("International Standard ISIC r3");
        AddItems(combo, codes);
        window.show();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(list->sizeHintForIndex(combo->model()->index(i, 0)).width(),
                      list->viewport()->width())
                << combo->itemText(i).toStdString();
        combo->hidePopup();
    }
}

// A text too wide even for the narrow face: the combo takes the free room
// beside it (right first, then left), never over a shown neighbour nor
// outside its parent, and its own place again for a text that fits there.
// Where no room is left the text is cut, with the whole in the tool tip.
TEST(Captions, CombosGrowIntoTheFreeRoomBesideThem) {
    const QString wide = QStringLiteral("North American 2017");
    constexpr QRect kOwn(100, 10, 72, 21);  // the options dialog's default combo
    const struct {
        const char* room;
        int leftEnd;     // the left neighbour's right edge
        int rightStart;  // the right neighbour's left edge
        bool whole;      // the wide text shows whole
        bool movesLeft;
    } cases[] = {
        {"on the right", 90, 400, true, false},
        {"on the left only", 5, 180, true, true},
        // The two pixels kept free on each side are all there is.
        {"none", 98, 173, false, false},
    };
    for (bool editable : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.room) + (editable ? ", editable" : ", drop-down list"));
            QWidget parent;
            parent.resize(420, 60);
            auto* left = new QLabel(&parent);
            left->setGeometry(0, 10, c.leftEnd + 1, 21);
            auto* right = new QLabel(&parent);
            right->setGeometry(c.rightStart, 10, 420 - c.rightStart, 21);
            // A hidden control is no neighbour.
            auto* hidden = new QLabel(&parent);
            hidden->setGeometry(kOwn.right() + 10, 10, 20, 21);
            hidden->hide();
            QComboBox* combo =
                editable ? NewEditableCombo(&parent, "cbo") : NewDropDownList(&parent, "cbo");
            combo->setGeometry(kOwn);
            AddItems(combo, {"NAF rev. 2", wide});
            SetListIndex(combo, 0);
            parent.show();
            ASSERT_EQ(combo->geometry(), kOwn);

            const auto show = [&](const QString& text) {
                if (editable)
                    combo->setEditText(text);
                else
                    SetListIndex(combo, FindStringExact(combo, text));
            };
            show(wide);
            const QRect grown = combo->geometry();
            EXPECT_EQ(CaptionFits(combo), c.whole) << grown.left() << ".." << grown.right();
            EXPECT_EQ(ShownCaption(combo) == wide, c.whole || editable);
            EXPECT_EQ(grown.left() < kOwn.left(), c.movesLeft);
            EXPECT_GT(grown.left(), c.leftEnd);
            EXPECT_LT(grown.right(), c.rightStart);
            EXPECT_EQ(combo->font().family(), kNarrowFamily);

            show(QStringLiteral("NAF rev. 2"));
            EXPECT_EQ(combo->geometry(), kOwn);
        }
    }
}

// Code that moves a grown combo gives it a new place of its own: the combo
// grows from there and comes back there.
TEST(Captions, AGrownComboMovedByCodeKeepsItsNewPlace) {
    QWidget parent;
    parent.resize(420, 60);
    QComboBox* combo = NewDropDownList(&parent, "cbo");
    combo->setGeometry(10, 10, 72, 21);
    AddItems(combo, {"ISIC", "North American Industry Classification 2017"});
    SetListIndex(combo, 1);
    ASSERT_GT(combo->width(), 72);
    const QRect moved(200, 30, 72, 21);
    combo->setGeometry(moved);
    SetListIndex(combo, 0);
    EXPECT_EQ(combo->geometry(), moved);
    SetListIndex(combo, 1);
    EXPECT_EQ(combo->geometry().left(), moved.left());
    EXPECT_GT(combo->width(), 72);
}

}  // namespace
