// Edit > Copy and Edit > Paste of the main window by the kind of the control
// with the focus, the searches a paste starts, the menu keys that reach
// them from any box, and Qt's own ways around them shut (context menus,
// drops, the other clipboard keys, the middle button).
#include "window_test.h"

#include "Click.h"
#include "EditPaths.h"
#include "Options.h"

#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kCannotCopy = "Cannot copy this text to the clipboard. ";
const QString kCannotPaste = "Cannot paste text into this field. ";

class EditCommands : public WindowTest {
protected:
    // A page on screen (In View, Total, the slots and the details filled).
    void SetUp() override {
        start();
        searchFor("compact");
        ASSERT_EQ(w().lstActivity->count(), 20);
        ASSERT_FALSE(w().cboClassification[2]->currentText().isEmpty());
        platform().clearRecord();
    }
    // Gives the control the focus and selects length characters of its text
    // from from (for an editable combo: of its line edit, whose focus goes
    // to the combo, as a click into it does).
    void focusOn(QWidget* control, int from = 0, int length = 0) {
        control->setFocus();
        ASSERT_EQ(w().focusWidget(), control);
        auto* box = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control)) box = combo->lineEdit();
        if (box) {
            box->deselect();
            box->setCursorPosition(from);
            if (length) box->setSelection(from, length);
        }
    }
    static QString textOf(QWidget* control) {
        if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
        if (auto* box = qobject_cast<QPlainTextEdit*>(control)) return box->toPlainText();
        if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
        return {};
    }
};

TEST_F(EditCommands, CopyByTheKindOfControl) {
    w().txtSearch->setText("hog farm");
    w().txtClassificationDetail->setPlainText("First line\nsecond line");
    w().cboClassification[2]->setEditText("722110");
    w().cboClassificationCode->setEditText("0112");
    const struct {
        const char* what;
        QWidget* control;
        int from, length;  // the selection
        const char* copied;  // nullptr: the clipboard is not touched
        QString box;
    } cases[] = {
        {"text box", w().txtSearch, 4, 4, "farm", {}},
        {"text box, nothing selected", w().txtSearch, 3, 0, "", {}},
        {"locked box", w().txtMaxTotal, 0, 2, "45", {}},
        {"slot code combo", w().cboClassification[2], 0, 3, "722", {}},
        {"details code combo", w().cboClassificationCode, 1, 3, "112", {}},
        {"drop-down list", w().cboFilterClassification, 0, 0, nullptr, kCannotCopy},
        {"drop-down list of the details", w().cboClassificationName, 0, 0, nullptr, kCannotCopy},
        {"list box", w().lstActivity, 0, 0, nullptr, kCannotCopy},
        {"button", w().cmdSearch, 0, 0, nullptr, {}},
        {"option button", w().optFrenchActivity, 0, 0, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focusOn(c.control, c.from, c.length);
        platform().clipboard = "before";
        platform().clearRecord();
        const QString text = textOf(c.control);
        w().mnuEditCopy_Click();
        if (c.copied) {
            EXPECT_EQ(platform().clipboard, QString::fromUtf8(c.copied));
            EXPECT_EQ(platform().events, (QStringList{"clipboard-clear", "clipboard-set"}));
        } else {
            EXPECT_EQ(platform().clipboard, "before");
            EXPECT_FALSE(platform().events.contains("clipboard-clear"));
        }
        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        if (!c.box.isEmpty()) {
            EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(platform().beeps, 0);
        EXPECT_EQ(textOf(c.control), text);
    }
    // Lines of the several-line box come as line feeds.
    w().txtClassificationDetail->setFocus();
    w().txtClassificationDetail->selectAll();
    w().mnuEditCopy_Click();
    EXPECT_EQ(platform().clipboard, "First line\nsecond line");
}

TEST_F(EditCommands, PasteByTheKindOfControl) {
    w().txtClassificationDetail->setPlainText("Details.");
    w().txtClassificationTitle->setText("Title");
    const struct {
        const char* what;
        QWidget* control;
        QString before;
        int from, length;
        QString after;  // what the control holds afterwards
        QString box;
    } cases[] = {
        {"description, selection replaced", w().txtSearch, "hog farm", 4, 4, "hog pig", {}},
        {"description, at the caret", w().txtSearch, "hog farm", 3, 0, "hogpig farm", {}},
        {"slot code combo", w().cboClassification[1], "01.11", 2, 3, "01pig", {}},
        {"view size", w().txtReadLimit, "20", 0, 2, "20", kCannotPaste},
        {"locked In View", w().txtInViewFrom, "1", 0, 0, "1", kCannotPaste},
        {"locked Total", w().txtMaxTotal, "45", 0, 0, "45", kCannotPaste},
        {"locked title", w().txtClassificationTitle, "Title", 0, 0, "Title", kCannotPaste},
        {"locked details", w().txtClassificationDetail, "Details.", 0, 0, "Details.", kCannotPaste},
        {"drop-down list", w().cboFilterMajorActivity, "", 0, 0, "", kCannotPaste},
        {"list box", w().lstActivity, "", 0, 0, "", kCannotPaste},
        {"button", w().cmdNext, "", 0, 0, "", kCannotPaste},
    };
    // Whatever the option, these pastes start no search.
    for (const bool searchOnPaste : {false, true}) {
        opt_SetSearchOnPaste(searchOnPaste);
        for (const auto& c : cases) {
            if (searchOnPaste && c.control == w().txtSearch) continue;  // its own test
            SCOPED_TRACE(std::string(c.what) + (searchOnPaste ? ", auto search" : ""));
            if (auto* box = qobject_cast<QLineEdit*>(c.control)) box->setText(c.before);
            if (auto* combo = qobject_cast<QComboBox*>(c.control); combo && combo->isEditable())
                combo->setEditText(c.before);
            focusOn(c.control, c.from, c.length);
            platform().clipboard = "pig";
            platform().clearRecord();
            const int searches = calls("QORAV_SearchBAD") + calls("QORAV_SearchBADFromConcordance");
            w().mnuEditPaste_Click();
            EXPECT_EQ(textOf(c.control), c.after);
            EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
            if (!c.box.isEmpty()) {
                EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
            }
            EXPECT_EQ(platform().beeps, 0);
            EXPECT_EQ(calls("QORAV_SearchBAD") + calls("QORAV_SearchBADFromConcordance"), searches);
            EXPECT_EQ(w().lstActivity->count(), 20);
            EXPECT_EQ(platform().clipboard, "pig");
        }
    }
}

TEST_F(EditCommands, PasteIntoTheDescriptionSearchesWhenAsked) {
    const struct {
        bool searchOnPaste;
        QString clipboard;
        QString after;
        int searches;
    } cases[] = {
        {true, "compact", "gizmo compact", 1},
        {false, "compact", "gizmo compact", 0},
        // An empty clipboard removes the selection; the search runs on what remains.
        {true, "", "gizmo ", 1},
        {false, "", "gizmo ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString() + (c.searchOnPaste ? " auto search" : ""));
        opt_SetSearchOnPaste(c.searchOnPaste);
        w().clearActivity();
        w().txtSearch->setText("gizmo deluxe");
        focusOn(w().txtSearch, 6, 6);
        platform().clipboard = c.clipboard;
        platform().clearRecord();
        const int before = calls("QORAV_SearchBAD");
        w().mnuEditPaste_Click();
        EXPECT_EQ(w().txtSearch->text(), c.after);
        EXPECT_EQ(calls("QORAV_SearchBAD") - before, c.searches);
        if (c.searches) {
            EXPECT_EQ(w().search().Description(), c.after);
            EXPECT_EQ(w().SearchArgument(), 1);
        } else {
            EXPECT_EQ(w().lstActivity->count(), 0);
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        }
    }
    // "gizmo compact" found its page; "gizmo " alone is too common a word.
    opt_SetSearchOnPaste(true);
    w().txtSearch->clear();
    focusOn(w().txtSearch);
    platform().clipboard = "hog";
    w().mnuEditPaste_Click();
    EXPECT_EQ(w().lstActivity->count(), 4);
    EXPECT_EQ(w().focusWidget(), w().lstActivity);
}

TEST_F(EditCommands, PasteIntoTheDetailsCodeShowsItsDetailsWhenAsked) {
    const int isic = w().cboClassificationName->findText("ISIC");
    ASSERT_GE(isic, 0);
    compat::SetListIndex(w().cboClassificationName, isic);
    const struct {
        bool searchOnPaste;
        int classification;  // the list index of the details pane's classification
        QString title;
        QString box;
    } cases[] = {
        {true, isic, "Growing of vegetables", {}},
        {false, isic, "", {}},
        {true, -1, "", "Cannot display classification details. \nClassification name is empty. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.classification) + (c.searchOnPaste ? " auto search" : ""));
        opt_SetSearchOnPaste(c.searchOnPaste);
        w().cboClassificationName->setCurrentIndex(c.classification);
        w().cboClassificationCode->setEditText(QString());
        w().txtClassificationTitle->clear();
        focusOn(w().cboClassificationCode);
        platform().clipboard = "0112";
        platform().clearRecord();
        w().mnuEditPaste_Click();
        EXPECT_EQ(w().cboClassificationCode->currentText(), "0112");
        EXPECT_EQ(w().txtClassificationTitle->text(), c.title);
        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        // The focus is back in the code box.
        EXPECT_EQ(w().focusWidget(), w().cboClassificationCode);
        if (c.searchOnPaste) {
            EXPECT_EQ(w().cboClassificationCode->lineEdit()->selectedText(), "0112");
        }
    }
}

TEST_F(EditCommands, MenuKeysReachTheCommandsFromAnyBox) {
    opt_SetSearchOnPaste(false);
    // Ctrl+V in the View Size box is the window's Paste: refused.
    focusOn(w().txtReadLimit, 0, 2);
    platform().clipboard = "55";
    QTest::keyClick(w().txtReadLimit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxes(), QStringList{kCannotPaste});
    EXPECT_EQ(w().txtReadLimit->text(), "20");
    // Ctrl+C in a slot combo copies its edit field's selection, Ctrl+V in
    // the description box pastes it.
    w().cboClassification[2]->setEditText("722110");
    focusOn(w().cboClassification[2], 0, 3);
    QTest::keyClick(w().cboClassification[2]->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(platform().clipboard, "722");
    w().txtSearch->setText("code ");
    focusOn(w().txtSearch, 5);
    QTest::keyClick(w().txtSearch, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w().txtSearch->text(), "code 722");
    // The Edit menu items run the same commands.
    focusOn(w().lstActivity);
    platform().clearRecord();
    w().mnuEditCopy->trigger();
    w().mnuEditPaste->trigger();
    EXPECT_EQ(boxes(), (QStringList{kCannotCopy, kCannotPaste}));
}

TEST_F(EditCommands, NoControlWithTheFocus) {
    w().txtSearch->setFocus();
    w().txtSearch->clearFocus();
    ASSERT_EQ(w().focusWidget(), nullptr);
    platform().clipboard = "kept";
    w().mnuEditCopy_Click();
    w().mnuEditPaste_Click();
    const QString failure = "Unanticipated error # 91 occured:  'Object variable not set'. ";
    EXPECT_EQ(boxes(), (QStringList{failure, failure}));
    EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform().clipboard, "kept");
    EXPECT_FALSE(platform().events.contains("clipboard-clear"));
}

// The boxes of the window where Qt would move text on its own.
std::vector<QWidget*> Boxes(frmSearch& w) {
    std::vector<QWidget*> boxes{w.txtSearch, w.txtReadLimit, w.txtInViewFrom, w.txtMaxTotal,
                                w.txtClassificationTitle, w.txtClassificationDetail,
                                w.cboClassificationCode->lineEdit(), w.cboClassification[0]->lineEdit()};
    return boxes;
}

TEST_F(EditCommands, NoContextMenuOfQtsOwn) {
    for (QWidget* box : Boxes(w())) {
        SCOPED_TRACE(box->objectName().toStdString() + " in " + box->parentWidget()->objectName().toStdString());
        QWidget* target = box;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) target = area->viewport();
        // What Qt sends for a right click or the Menu key.
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QContextMenuEvent menu(reason, target->rect().center(), target->mapToGlobal(target->rect().center()));
            QApplication::sendEvent(target, &menu);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    }
}

TEST_F(EditCommands, NothingIsDropped) {
    QMimeData mime;
    mime.setText("dropped");
    // (Qt's locked boxes refuse drops of themselves.)
    for (QWidget* box : {static_cast<QWidget*>(w().txtSearch), static_cast<QWidget*>(w().txtReadLimit),
                         static_cast<QWidget*>(w().cboClassificationCode->lineEdit()),
                         static_cast<QWidget*>(w().cboClassification[0]->lineEdit())}) {
        SCOPED_TRACE(box->objectName().toStdString() + " in " + box->parentWidget()->objectName().toStdString());
        QWidget* target = box;
        const QString before = textOf(box);
        // As the window system hands a drag over the box to the window.
        const QPointF at = target->mapTo(&w(), target->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w().windowHandle(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w().windowHandle(), &move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w().windowHandle(), &drop);
        EXPECT_FALSE(drop.isAccepted());
        EXPECT_EQ(textOf(box), before);
    }
}

TEST_F(EditCommands, QtsOtherClipboardKeysDoNothing) {
    // Qt's own clipboard of this process (the offscreen platform keeps it in memory).
    const struct {
        QWidget* box;
        QKeyCombination key;
    } cases[] = {
        {w().txtReadLimit, Qt::ShiftModifier | Qt::Key_Insert},   // paste
        {w().txtSearch, Qt::ShiftModifier | Qt::Key_Insert},
        {w().cboClassification[1]->lineEdit(), Qt::ShiftModifier | Qt::Key_Insert},
        {w().txtSearch, Qt::ShiftModifier | Qt::Key_Delete},      // cut
        {w().txtSearch, Qt::ControlModifier | Qt::Key_Insert},    // copy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString() + " in " + c.box->objectName().toStdString());
        auto* box = static_cast<QLineEdit*>(c.box);
        box->setText("hog farm");
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText("pasted");
        QTest::keyClick(box, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(box->text(), "hog farm");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "pasted");
        // A valid view size again, so that leaving the box checks nothing.
        if (c.box == w().txtReadLimit) box->setText("20");
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// A line edit that counts the mouse releases it is given.
class CountingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        ++releases;
        QLineEdit::mouseReleaseEvent(e);
    }
};

TEST(EditOnlyThroughTheMenus, TheMiddleButtonDoesNothingInABox) {
    // On X11 a middle release pastes the selection into the line edit.
    QWidget window;
    auto* box = new CountingEdit(&window);
    compat::EditOnlyThroughTheMenus(&window);
    window.show();
    QTest::mouseClick(box, Qt::MiddleButton);
    EXPECT_EQ(box->releases, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->releases, 1);
}

}  // namespace
