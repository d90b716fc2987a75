// Commands on the BAD selected in the result list: its concordance into the
// concordance pane, its descriptions in the BAD details window, its codes
// on the clipboard for a calling program, the zoom of the list over the
// whole window, and the clearing of the list.
#include "frmSearch.h"

#include "ClientMessages.h"
#include "Guard.h"
#include "Busy.h"
#include "Click.h"
#include "ClientError.h"
#include "ClientWindows.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Language.h"
#include "Messages.h"
#include "Twips.h"
#include "frmBadSA.h"
#include "PlatformServices.h"
#include "TabOrder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

using compat::Beep;
using compat::Busy;
using compat::Warn;

namespace {
// The look-ups start from the selected row of lstActivity and use it as an index into
// m_activities, so the list and the vector have to keep the same order. The concordance pane and
// the clipboard share concordanceOfRow, while showBadDetails asks for its descriptions itself. The
// returned status decides between showing the result and a message. m_zoomed links the zoom to the
// clicks: while it is set, a click on a row starts no concordance request.
constexpr int16_t kTextZoom = 16;
constexpr int16_t kTextUnzoom = 112;
constexpr int16_t kTextConcordanceFailed = 4004;
constexpr int16_t kTextNoActivitySelected = 4502;
constexpr int16_t kTextShowDetailsFailed = 4017;
constexpr int16_t kTextCannotShowDetails = 4018;
}  // namespace

void frmSearch::lstActivity_Click() {
    // While zoomed the concordance waits for the un-zoom.
    if (!m_zoomed) searchConcordance();
}

// When the row lies past the end of m_activities the throw skips the request and rc keeps its 0.
// That is not Done, so the callers take their message branch and display nothing from the
// concordance.
int16_t frmSearch::concordanceOfRow(int row, Concordance& concordance) {
    int16_t rc = 0;
    Try([&] {
        if (row >= int(m_activities.size())) throw ClientError::Subscript();
        rc = DbGetConcordance(m_activities[row]->ConcordanceId, concordance);
    });
    return rc;
}

void frmSearch::searchConcordance() {
    const int row = compat::ListIndex(lstActivity);
    if (row < 0) {
        Try([] { Warn(LoadText(4002) + gsLF + LoadText(kTextNoActivitySelected)); });
        return;
    }
    // refreshSelectedClassifications shows the slots from 0 upwards without gaps, so a hidden slot
    // 0 means that none is shown and a request would have nowhere to put its codes.
    if (cboClassification[0]->isHidden()) return;  // no classification shown
    Busy::set(true);
    Concordance concordance;
    const int16_t rc = concordanceOfRow(row, concordance);
    if (rc == EngineStatus::Done) {
        // Display and messages each run in their own Try, so a failure in either still reaches the
        // Busy::set(false) at the end.
        Try([&] { displayConcordance(concordance); });
    } else {
        Try([rc] {
            const QString advice = gsLFLF + LoadText(4900);
            switch (static_cast<EngineStatus>(rc)) {
            case EngineStatus::NotFound: Warn(LoadText(4503) + advice, Beep::Yes); break;
            case EngineStatus::Failure: Warn(LoadText(kTextConcordanceFailed) + advice, Beep::Yes); break;
            case EngineStatus::ConnectionLost: Warn(LoadText(kTextConcordanceFailed) + gsLF + LoadText(4514)); break;
            default:
                Warn(LoadText(kTextConcordanceFailed) + gsLF + LoadText(4507, {"|1", rc}) + advice,
                     Beep::Yes);
                break;
            }
        });
    }
    Busy::set(false);
}

void frmSearch::zoomActivity() {
    using compat::PixelsToTwips;
    using compat::TwipsToPixels;
    if (!m_zoomed) {
        m_zoomed = true;
        // The place is saved before PlaceTw moves the list, and in twips because PlaceTw takes
        // twips on the way back.
        const QRect g = lstActivity->geometry();
        m_savedListTop = int16_t(PixelsToTwips(g.top()));
        m_savedListLeft = int16_t(PixelsToTwips(g.left()));
        m_savedListHeight = int16_t(PixelsToTwips(g.height()));
        m_savedListWidth = int16_t(PixelsToTwips(g.width()));
        // Over the frames, sized from the window's outer size.
        const QSize outer = frameGeometry().size();
        // At 96 dpi a pixel is 15 twips: an outer height of 610 pixels is 9150 twips, and 93
        // percent of that, 8509.5, is cut to 8509. An outer width of 800 pixels gives 12000 - 275
        // = 11725 twips.
        const int height = int(PixelsToTwips(outer.height()) * 0.93);
        const int width = PixelsToTwips(outer.width()) - 275;
        compat::PlaceTw(lstActivity, 135, 1, width, height);
        lstActivity->raise();
        compat::TakeCoveredTabs(lstActivity);
        Try([this] {
            mnuAZoom->setText(LoadText(kTextUnzoom));
            mnuPopAZoom->setText(LoadText(kTextUnzoom));
        });
        // A whole menu is disabled through its menuAction. The first six entries are enabled again
        // by the un-zoom branch below, so an action added here needs adding there as well, or
        // un-zooming leaves it disabled.
        for (QAction* a : {mnuFileClear, mnuEdit->menuAction(), mnuDescription->menuAction(),
                           mnuAClearActivity, mnuConcordance->menuAction(),
                           mnuClassification->menuAction(), mnuPopASearchConcordance,
                           mnuPopAClearActivity})
            a->setEnabled(false);
        return;
    }
    m_zoomed = false;
    compat::PlaceTw(lstActivity, m_savedListLeft, m_savedListTop, m_savedListWidth, m_savedListHeight);
    compat::PutBackCoveredTabs(lstActivity);
    Try([this] {
        mnuAZoom->setText(LoadText(kTextZoom));
        mnuPopAZoom->setText(LoadText(kTextZoom));
    });
    // The two pop-up items are the activity pop-up's own business.
    for (QAction* a : {mnuFileClear, mnuEdit->menuAction(), mnuDescription->menuAction(),
                       mnuAClearActivity, mnuConcordance->menuAction(),
                       mnuClassification->menuAction()})
        a->setEnabled(true);
    // The restored list is smaller, so the row selected while zoomed may lie outside the visible
    // part; it is scrolled to the top.
    if (const int row = compat::ListIndex(lstActivity); row >= 0)
        lstActivity->scrollToItem(lstActivity->item(row), QAbstractItemView::PositionAtTop);
}

void frmSearch::clearActivityCommand() {
    clearActivity();
    searchArgument_ = 0;
    SetFocusOnTxtSearch();
}

void frmSearch::showBadDetails() {
    if (lstActivity->count() == 0) {
        Try([] { Warn(LoadText(kTextCannotShowDetails) + gsLF + LoadText(4519)); });
        return;
    }
    const int row = compat::ListIndex(lstActivity);
    if (row < 0) {
        Try([] { Warn(LoadText(kTextCannotShowDetails) + gsLF + LoadText(kTextNoActivitySelected)); });
        return;
    }
    BAD bad;
    int16_t rc = 0;
    Try([&] {
        if (row >= int(m_activities.size())) throw ClientError::Subscript();
        // The BADId goes in as the key; DbGetBAD completes the same object, and the two
        // descriptions are read from it afterwards. If this block throws, rc stays 0 and the
        // message branch runs.
        bad.BADId = m_activities[row]->BADId;
        rc = DbGetBAD(bad);
    });
    if (rc == EngineStatus::Done) {
        Try([&] {
            // The first touch loads the window (its place and captions).
            frmBadSA& details = Windows().badSA();
            details.load();
            details.txtBadDescriptionEnglish->setPlainText(bad.EnglishDescription);
            details.txtBadDescriptionFrench->setPlainText(bad.FrenchDescription);
            details.showModal();
        });
        return;
    }
    Try([rc] {
        const QString advice = gsLFLF + LoadText(4900);
        switch (static_cast<EngineStatus>(rc)) {
        case EngineStatus::NotFound: Warn(LoadText(4012) + advice, Beep::Yes); break;
        case EngineStatus::Failure: Warn(LoadText(kTextShowDetailsFailed) + advice, Beep::Yes); break;
        case EngineStatus::ConnectionLost:
            Warn(LoadText(kTextShowDetailsFailed) + gsLF + LoadText(4514));
            break;
        default:
            Warn(LoadText(kTextShowDetailsFailed) + gsLF + LoadText(4507, {"|1", rc}) + advice,
                 Beep::Yes);
            break;
        }
    });
}

// left(130) comes first because leftJustified pads but does not shorten by default. With the codes
// 311811 and 2051 and the text Bakery, the record is 6 + 4 + 130 = 140 characters, of which the
// last 124 are blanks.
static QString ClipboardRecord(const Concordance& c, const QString& description) {
    // No separator, no line end; short or missing codes shorten the record.
    return c.code(QStringLiteral("NAICS02")).left(6) + c.code(QStringLiteral("SIC-E80")).left(4) +
           description.left(130).leftJustified(130, QLatin1Char(' '));
}

void frmSearch::copyCodesToClipboard() {
    // Cleared ahead of the checks, so that after a missing selection or a failed look-up the
    // clipboard does not still hold an earlier record.
    Try([] { Platform().clearClipboard(); });
    const int row = compat::ListIndex(lstActivity);
    if (row < 0) return;  // the clipboard stays empty
    Busy::set(true);
    Concordance concordance;
    const int16_t rc = concordanceOfRow(row, concordance);
    if (rc == EngineStatus::Done) {
        Try([&] {
            // The description in the record is the text in txtSearch, not the description of the
            // selected BAD.
            const QString record = ClipboardRecord(concordance, txtSearch->text());
            Platform().clearClipboard();
            Platform().setClipboardText(record);
        });
    } else {
        Try([rc] {
            const QString head = LoadText(4051);
            const QString advice = gsLFLF + LoadText(4900);
            switch (static_cast<EngineStatus>(rc)) {
            // These two texts follow the headline on its own line, unseparated.
            case EngineStatus::NotFound: Warn(head + LoadText(4503) + advice); break;
            case EngineStatus::Failure: Warn(head + LoadText(kTextConcordanceFailed) + advice); break;
            case EngineStatus::ConnectionLost:
                Warn(head + LoadText(kTextConcordanceFailed) + gsLF + LoadText(4514));
                break;
            default: Warn(head + gsLF + LoadText(4505, {"|1", rc}) + advice); break;
            }
        });
    }
    Busy::set(false);
}

void frmSearch::lstActivity_DblClick() {
    // showBadDetails does not set Busy itself, so this handler does it around the call.
    Busy::set(true);
    showBadDetails();
    Busy::set(false);
}

void frmSearch::lstActivity_GotFocus() {
    // An empty selection sends the focus on to the description.
    if (compat::ListIndex(lstActivity) < 0) SetFocusOnTxtSearch();
}
