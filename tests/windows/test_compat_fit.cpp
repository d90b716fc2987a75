// The compatibility layer's fitting of combos (beside the caption tests of
// test_compat.cpp): a combo refits whenever its current text changes, and
// its drop-down list is as wide as its items.
#include "window_test.h"

#include "Captions.h"
#include "Click.h"
#include "Controls.h"
#include "Twips.h"

#include <QAbstractItemView>
#include <QComboBox>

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

}  // namespace
