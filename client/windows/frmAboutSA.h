// The about box: the application name, the product's long title, the
// version line and seven pages of contact entries, one at a time, with "<"
// and ">" to move between them and OK (or Esc, or the close box) to close.
#pragma once

#include "Dialog.h"
#include "Form.h"

#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class frmAboutSA : public compat::Dialog, public compat::Form {
public:
    static constexpr int16_t kFirstPage = 1;
    static constexpr int16_t kLastPage = 7;

    explicit frmAboutSA(QWidget* parent = nullptr);
    ~frmAboutSA() override;

    // Loads the box and shows it modally; returns once it has unloaded.
    void showModal();
    int16_t pageNumber() const { return pageNumber_; }
    // The text of a page (1 to 7), lines broken by CR LF.
    static QString PageText(int16_t page);

    void cmdOK_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();

    QLabel* picLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSubTitle1 = nullptr;
    QLabel* lblSubTitle2 = nullptr;
    QLabel* lblVersion = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Image5 = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
    bool event(QEvent* event) override;

private:
    void createControls();
    void SetResource();
    void showAboutPage();
    void invalidPage();

    int16_t pageNumber_ = kFirstPage;
};
