// The launcher's one window: the product's banner in English (left column)
// and French (right column), with a button per language that starts that
// language's client from the launcher's own folder. The launcher ends by
// itself 20 seconds after the first press, or at once after a start that
// the system refused.
#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class frmBanner : public QWidget {
public:
    // The clients are looked for in programFolder; by default the folder of
    // the launcher's own program file.
    explicit frmBanner(const QString& programFolder = QString());

    // Sets the program's title, centres the window on the screen and sets
    // every caption.
    void load();

    void cmd1_Click();    // starts the English client
    void cmd2_Click();    // starts the French client
    void Timer1_Timer();  // the launcher's time is up

    // How long the launcher stays after the first press.
    static constexpr int kTimer1Interval = 20000;  // milliseconds

    // The fixed captions (not in the text table).
    static const char* const kOrderCaption;
    static const char* const kWebCaption;

    QLabel* picBanner;
    QLabel* lblCatalogProductNo1;
    QLabel* lblCatalogProductNo2;
    QLabel* lblTitle1;
    QLabel* lblTitle2;
    QLabel* lblSubTitle11;
    QLabel* lblSubTitle12;
    QLabel* lblSubTitle21;
    QLabel* lblSubTitle22;
    QLabel* lblSubTitle31;
    QLabel* lblSubTitle32;
    QFrame* fraProduct;
    QLabel* imgProduct;
    QLabel* lblIsbnNumber;
    QLabel* lblOrder;
    QLabel* lblWeb;
    QPushButton* cmd1;
    QPushButton* cmd2;
    QLabel* Image4;
    QLabel* Image5;

private:
    void SetResource();
    // One button's work: program is the client's file name in the folder.
    void StartClient(const QString& program);
    // The report of a start that failed at run time; then the launcher ends.
    void ReportStartFailure(int number, const QString& description);
    void EnableTimer1();
    // Unloads the window and ends the program.
    void EndLauncher();

    QString programFolder_;
    bool timer1Enabled_ = false;
};
