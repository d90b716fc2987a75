// The four pop-up menus of the main window, opened by a right-button release
// over their frame or one of its controls (a left release moves the focus
// instead), and the small focus and change events of a few text boxes.
#include "frmSearch.h"

#include "Click.h"
#include "Focus.h"
#include "Guard.h"
#include "Mouse.h"
#include "Popup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using compat::kLeftButton;
using compat::kRightButton;

void frmSearch::connectMouseUps() {
    // Controls without a handler of their own keep their releases: a button,
    // combo or check box opens no pop-up of its frame.
    for (QGroupBox* frame : {fraSearch, fraActivity, fraConcordance, fraClassification})
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setAttribute(Qt::WA_NoMousePropagation);
    // Scroll bars show no menu of Qt's own either.
    for (QScrollBar* bar : {lstActivity->verticalScrollBar(), lstActivity->horizontalScrollBar(),
                            txtClassificationDetail->verticalScrollBar(),
                            txtClassificationDetail->horizontalScrollBar()})
        bar->setContextMenuPolicy(Qt::NoContextMenu);

    using Popup = void (frmSearch::*)(int16_t);
    auto onRelease = [this](std::initializer_list<QWidget*> controls, Popup popup) {
        for (QWidget* control : controls)
            compat::OnMouseUp(control, [this, popup](short button) { (this->*popup)(button); });
    };
    // Boxes the coder types or selects in: only the right button.
    auto onRightRelease = [this](QWidget* control, Popup popup) {
        compat::OnMouseUp(control, [this, popup](short button) {
            if (button == kRightButton) (this->*popup)(kRightButton);
        });
    };
    onRelease({fraSearch, lblFilterClassification, lblFilterMajorActivity, optEnglishSearch,
               optFrenchSearch},
              &frmSearch::popupDescriptionMenu);
    onRightRelease(txtSearch, &frmSearch::popupDescriptionMenu);
    onRelease({fraActivity, lstActivity, lblViewSize, lblInView, lblMax, optEnglishActivity,
               optFrenchActivity, txtInViewFrom, txtInViewTo, txtMaxTotal},
              &frmSearch::popupActivityMenu);
    onRightRelease(txtReadLimit, &frmSearch::popupActivityMenu);
    onRelease({fraConcordance}, &frmSearch::popupConcordanceMenu);
    onRelease({fraClassification, optEnglishClassification, optFrenchClassification,
               txtClassificationTitle, txtClassificationDetail},
              &frmSearch::popupClassificationMenu);
}

// ---- The pop-up procedures: items disabled only while their pop-up is open ----

void frmSearch::popupDescriptionMenu(int16_t button) {
    if (button == kRightButton) {
        if (txtSearch->text().isEmpty()) {
            mnuPopDSearchBad->setEnabled(false);
            mnuPopDClearDescription->setEnabled(false);
        }
        compat::RunPopup(*mnuPopDescription);
    } else if (button == kLeftButton) {
        SetFocusOnTxtSearch();
    }
    mnuPopDSearchBad->setEnabled(true);
    mnuPopDClearDescription->setEnabled(true);
}

void frmSearch::popupActivityMenu(int16_t button) {
    const bool rowSelected = compat::ListIndex(lstActivity) >= 0;
    if (button == kRightButton) {
        if (!rowSelected) {
            mnuPopAShowBadDetails->setEnabled(false);
            mnuPopASearchConcordance->setEnabled(false);
            mnuPopAClearActivity->setEnabled(false);
            mnuPopAZoom->setEnabled(m_zoomed);
        }
        compat::RunPopup(*mnuPopActivity);
    } else if (button == kLeftButton) {
        if (rowSelected)
            SetFocusOnLstActivity();
        else
            SetFocusOnTxtSearch();
    }
    mnuPopAShowBadDetails->setEnabled(true);
    mnuPopAZoom->setEnabled(true);
    mnuPopAClearActivity->setEnabled(true);
    // The zoom keeps the concordance waiting for the un-zoom.
    mnuPopASearchConcordance->setEnabled(!m_zoomed);
}

void frmSearch::popupConcordanceMenu(int16_t button) {
    if (button == kRightButton) {
        SlotMarks marks;
        Try([&] { marks = shownSlotMarks(); });
        Try([&] {
            if (marks.allTicked) mnuPopCoCheck->setEnabled(false);
        });
        Try([&] {
            if (!marks.anyCode) {
                mnuPopCoClearConcordance->setEnabled(false);
                mnuPopCoSearchBad->setEnabled(false);
            }
        });
        Try([&] {
            if (!marks.anyTicked) {
                mnuPopCoSearchBad->setEnabled(false);
                mnuPopCoUncheck->setEnabled(false);
            }
        });
        Try([this] { compat::RunPopup(*mnuPopConcordance); });
    } else if (button == kLeftButton) {
        Try([this] {
            if (isVisible()) cmdBAD->setFocus();
        });
    }
    for (QAction* a : {mnuPopCoSearchBad, mnuPopCoClearConcordance, mnuPopCoCheck, mnuPopCoUncheck})
        Try([a] { a->setEnabled(true); });
}

void frmSearch::popupClassificationMenu(int16_t button) {
    if (button == kRightButton) {
        if (detailsPaneEmpty()) mnuPopClClearClassification->setEnabled(false);
        compat::RunPopup(*mnuPopClassification);
    }
    mnuPopClClearClassification->setEnabled(true);
}

// ---- Small events ----

void frmSearch::connectSmallEvents() {
    compat::OnGotFocus(txtSearch, [this] { txtSearch->selectAll(); });
    compat::OnGotFocus(txtClassificationTitle, [this] { txtClassificationTitle->selectAll(); });
    compat::OnGotFocus(txtClassificationDetail, [this] {
        QTextCursor start = txtClassificationDetail->textCursor();
        start.movePosition(QTextCursor::Start);
        txtClassificationDetail->setTextCursor(start);
    });
    // The page's numbers show at once, also in the middle of a long request.
    for (QLineEdit* box : {txtInViewFrom, txtInViewTo, txtMaxTotal})
        connect(box, &QLineEdit::textChanged, box, [box] { box->repaint(); });
    compat::OnLostFocus(txtReadLimit, [this] { txtReadLimit_LostFocus(); });
}

void frmSearch::txtReadLimit_LostFocus() {
    // Only a move to another control of this window checks the view size.
    if (QApplication::activeWindow() == this) checkReadLimit();
}
