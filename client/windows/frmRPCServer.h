// The data-server dialog: the coder types or picks the name of a data
// server; OK records it and the list of known servers in Globals
// (LastRPCServer, RPCServerList), Cancel empties the last server. Nothing
// in the client opens it.
#pragma once

#include "Dialog.h"
#include "Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class frmRPCServer : public compat::Dialog, public compat::Form {
public:
    explicit frmRPCServer(QWidget* parent = nullptr);
    ~frmRPCServer() override;

    // Loads the dialog and shows it modally; returns once it has unloaded.
    void showModal();

    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblInstruction = nullptr;
    QComboBox* cboRPCServer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void SetResource();
    void fillServers();
};
