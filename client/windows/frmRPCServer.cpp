// The data-server dialog: its controls (twips), the list of known servers
// sorted and without repeats that differ only in letter case, and OK and
// Cancel writing the choice to Globals. A failure in the load or in OK is
// reported with the module's name and the function's.
#include "frmRPCServer.h"

#include "ButtonKeys.h"
#include "ClientMessages.h"
#include "Controls.h"
#include "Globals.h"
#include "Language.h"
#include "PlatformServices.h"
#include "ScreenArea.h"
#include "TextLists.h"
#include "Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using compat::NewPlaced;

namespace {

// The client area of the dialog, in twips.
constexpr int kWidthTw = 5985;
constexpr int kHeightTw = 1050;

const QString kModule = QStringLiteral("frmRPCServer");
const QString kListSeparator = QStringLiteral(",");

}  // namespace

frmRPCServer::frmRPCServer(QWidget* parent)
    : compat::Dialog(parent), compat::Form(*this, QStringLiteral("frmRPCServer")) {
    compat::MakeFixedDialog(this, QStringLiteral("frmRPCServer"), kWidthTw, kHeightTw);

    using compat::Placed;
    lblInstruction = Placed(compat::NewLabel(this, QStringLiteral("lblInstruction")), 120, 240, 4335, 255);
    cboRPCServer = Placed(compat::NewEditableCombo(this, QStringLiteral("cboRPCServer")), 120, 600, 4335, 315);
    cmdOK = NewPlaced<QPushButton>(this, "cmdOK", 4680, 120, 1215, 375);
    cmdOK->setText(QStringLiteral("&OK"));  // design caption
    cmdCancel = NewPlaced<QPushButton>(this, "cmdCancel", 4680, 600, 1215, 375);
    compat::NoDefaultButtons(this);
    compat::UseButtonKeys(this);

    using compat::EventHandler;
    connect(cmdOK, &QPushButton::clicked, this, EventHandler([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, EventHandler([this] { cmdCancel_Click(); }));
    // Esc and the close box only close: the choice stays as it was.
    setCancelHandler(EventHandler([this] { unload(); }));
}

frmRPCServer::~frmRPCServer() = default;

void frmRPCServer::showModal() {
    load();
    // A load may end in the window's own unload.
    if (isLoaded()) compat::ShowModal(*this);
}

void frmRPCServer::SetResource() {
    setWindowTitle(LoadText(175, {"|1", goGlobals().ApplicationName()}));
    lblInstruction->setText(LoadText(5900));
    cmdCancel->setText(LoadText(49));
}

void frmRPCServer::formLoad() {
    try {
        // Centred on the screen; no saved position.
        const QRect screen = Platform().screenGeometry();
        move(CentredEdge(screen.left(), screen.width(), width()),
             CentredEdge(screen.top(), screen.height(), height()));
        SetResource();
        fillServers();
        setTabOrder(cmdOK, cboRPCServer);
        setTabOrder(cboRPCServer, cmdCancel);
        cmdOK->setFocus();
    } catch (...) {
        // The rest of the load is skipped.
        ReportModuleError(kModule, QStringLiteral("Form_Load"));
    }
}

void frmRPCServer::fillServers() {
    const QString last = TrimBlanks(goGlobals().LastRPCServer());
    QStringList names;
    if (!goGlobals().RPCServerList().isEmpty())
        SplitList(goGlobals().RPCServerList(), names, QString(), kListSeparator);
    compat::ClearList(cboRPCServer);
    if (!names.isEmpty()) {
        for (const QString& name : names) compat::AddSorted(cboRPCServer, name);
        if (!last.isEmpty()) compat::AddSorted(cboRPCServer, last);
        // The list is sorted without regard to case: of each run of names
        // equal but for case, the last one stays.
        for (int i = 0; i + 1 < cboRPCServer->count();) {
            if (QString::compare(cboRPCServer->itemText(i + 1), cboRPCServer->itemText(i),
                                 Qt::CaseInsensitive) == 0)
                cboRPCServer->removeItem(i);
            else
                ++i;
        }
    }
    if (!last.isEmpty() && cboRPCServer->count() > 0) {
        const int found = compat::FindStringExact(cboRPCServer, last);
        if (found < 0)
            cboRPCServer->setEditText(last);
        else
            compat::SetListIndex(cboRPCServer, found);
    }
}

void frmRPCServer::formUnload() {}

void frmRPCServer::cmdOK_Click() {
    try {
        goGlobals().setLastRPCServer(TrimBlanks(cboRPCServer->currentText()));
        // A typed name that is not in the list does not join it.
        QString list;
        if (cboRPCServer->count() == 0) {
            list = cboRPCServer->currentText();
        } else {
            QStringList items;
            for (int i = 0; i < cboRPCServer->count(); ++i) items << cboRPCServer->itemText(i);
            JoinList(items, list, QString(), kListSeparator);
        }
        goGlobals().setRPCServerList(TrimBlanks(list));
    } catch (...) {
        ReportModuleError(kModule, QStringLiteral("cmdOK_Click"));
    }
    unload();
}

void frmRPCServer::cmdCancel_Click() {
    goGlobals().setLastRPCServer(QString());
    unload();
}
