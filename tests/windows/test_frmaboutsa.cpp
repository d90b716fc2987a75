// The about box of the English build: captions and the version line, the
// seven pages with their buttons, the page-number message, and closing.
#include "dialog_test.h"

#include "caption_contrast.h"
#include "frmAboutSA.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// The box lives in a pointer so that one test can open it several times. As a member of the
// derived fixture it is destroyed before the members of the base.
class AboutBox : public DialogTest {
protected:
    // Builds the box on the running main window, so start() must come first. The record is cleared
    // last: what a test then finds in boxes() or the beeps came after the opening. A second call
    // builds the new box before the old one is destroyed.
    frmAboutSA& open() {
        about = std::make_unique<frmAboutSA>(&w());
        about->load();
        ShowActive(*about);
        platform().clearRecord();
        return *about;
    }
    frmAboutSA& a() { return *about; }
    std::unique_ptr<frmAboutSA> about;
};

TEST_F(AboutBox, CaptionsAndVersionLine) {
    start();
    open();
    EXPECT_EQ(a().windowTitle(), "About Mervo");
    EXPECT_EQ(a().lblTitle->text(), "Mervo");
    EXPECT_EQ(a().lblSubTitle1->text(), "Industry Classification");
    // The product has one name: the main window's caption ends with it.
    EXPECT_EQ(w().windowTitle(), "Mervo  -  " + a().lblSubTitle2->text());
    // Two blanks before the end of the line: one ends the first text, one is added.
    EXPECT_EQ(a().lblVersion->text(), "Mervo version 1.3  for Linux ");
    EXPECT_EQ(a().cmdOK->text(), "&OK");
    EXPECT_EQ(a().cmdPrevious->text(), "<");
    EXPECT_EQ(a().cmdNext->text(), ">");
    EXPECT_TRUE(a().lblTitle->font().bold());
    EXPECT_DOUBLE_EQ(a().lblTitle->font().pointSizeF(), 18.0);
    // The focus starts on OK, so Enter closes the box unless the focus is moved first.
    EXPECT_TRUE(a().cmdOK->hasFocus());
}

// The pictures, drawn in fixed inks on the window's own colour, show on it
// under the default palette and under a dark desktop theme's alike.
TEST_F(AboutBox, PicturesShowOnTheGroundOfEitherPalette) {
    start();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "default");
        ScopedApplicationPalette palette(dark ? DarkPalette() : QApplication::palette());
        // Opened inside the palette's scope, so that the box is built and painted under it.
        open();
        const QColor ground = a().palette().color(a().backgroundRole());
        // Qt's lightness runs from 0 to 255, so 128 splits dark from light. Without this check the
        // dark turn could measure the default ground a second time and still pass.
        EXPECT_EQ(ground.lightness() < 128, dark);
        // The whole box is painted and the pictures are cut out of it, so that the window's own
        // colour lies behind them. geometry() is in the parent's coordinates, which fits this
        // image only while the labels are direct children of the box.
        const QImage box = a().grab().toImage();
        for (QLabel* picture : {a().picLogo, a().Image4, a().Image5}) {
            const QImage shown = box.copy(picture->geometry());
            // Two equal colours have a contrast of 1, so a picture that does not show stays there.
            // The best pixel decides: a single one at 3 or more is enough.
            double best = 1;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) best = std::max(best, Contrast(shown.pixelColor(x, y), ground));
            EXPECT_GE(best, 3.0) << picture->objectName().toStdString();  // what graphics need
        }
        // The box goes while its palette is still in scope.
        about.reset();
    }
}

TEST_F(AboutBox, SevenPagesForwardAndBack) {
    start();
    open();
    // Page numbers start at 1 and this array at 0, so page 7 is pages[6]. The breaks are single
    // line feeds because toPlainText() gives them so.
    const QString pages[] = {
        "Help desk, weekdays from 8:30 to 16:30\n\nTelephone: 555-0100\nFax: 555-0101\n"
        "E-mail: help@example.org",
        "General enquiries by telephone\n\n555-0110",
        "General enquiries by e-mail\n\ninfo@example.org",
        "Orders by telephone\n\n555-0120",
        "Orders by e-mail\n\norders@example.org",
        "Questions on the classifications\n\nclassifications@example.org",
        "On the web\n\nhttps://www.example.org/",
    };
    EXPECT_EQ(a().pageNumber(), 1);
    EXPECT_EQ(a().txtText->toPlainText(), pages[0]);
    EXPECT_FALSE(a().cmdPrevious->isEnabled());
    EXPECT_TRUE(a().cmdNext->isEnabled());
    for (int page = 2; page <= 7; ++page) {
        QTest::mouseClick(a().cmdNext, Qt::LeftButton);
        EXPECT_EQ(a().pageNumber(), page);
        EXPECT_EQ(a().txtText->toPlainText(), pages[page - 1]);
        EXPECT_TRUE(a().cmdPrevious->isEnabled());
        EXPECT_EQ(a().cmdNext->isEnabled(), page < 7);
        // The click had gone to Next; the focus is expected back on OK after it.
        EXPECT_TRUE(a().cmdOK->hasFocus());
    }
    for (int page = 6; page >= 1; --page) {
        QTest::mouseClick(a().cmdPrevious, Qt::LeftButton);
        EXPECT_EQ(a().txtText->toPlainText(), pages[page - 1]);
        EXPECT_EQ(a().cmdPrevious->isEnabled(), page > 1);
        EXPECT_TRUE(a().cmdNext->isEnabled());
    }
    // The page texts break their lines with CR LF.
    EXPECT_EQ(frmAboutSA::PageText(2), "General enquiries by telephone\r\n\r\n555-0110");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(AboutBox, PastTheEndsTheMessage) {
    start();
    open();
    // The handlers are called directly because the buttons are disabled at the ends, where a click
    // would do nothing.
    a().cmdPrevious_Click();  // on page 1
    // Six steps lead from page 1 to page 7, which also shows that the call above left the page at
    // 1. From page 0 they would end at 6, and the next call would find a page 7 and show no box.
    for (int i = 0; i < 6; ++i) a().cmdNext_Click();
    a().cmdNext_Click();  // on page 7
    const QString text = QStringLiteral("Invalid page number. ") + Advice();
    ASSERT_EQ(platform().boxes.size(), 2u);
    for (const auto& box : platform().boxes) {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.caption, "About Mervo");
    }
    EXPECT_EQ(a().pageNumber(), 7);
    EXPECT_FALSE(a().cmdNext->isEnabled());
}

TEST_F(AboutBox, ClosingSavesThePlaceAndTheNextOpeningStartsAtPageOne) {
    start();
    const std::pair<const char*, std::function<void(frmAboutSA&)>> ways[] = {
        {"OK", [](frmAboutSA& b) { QTest::mouseClick(b.cmdOK, Qt::LeftButton); }},
        {"Esc", [](frmAboutSA& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
        {"close box", [](frmAboutSA& b) { b.close(); }},
    };
    for (const auto& [what, closeIt] : ways) {
        SCOPED_TRACE(what);
        // Emptied in each turn, so that a place found afterwards was saved by this way of closing
        // and not by the one before.
        platform().settings.clear();
        open();
        // Moved to page 2, so that page 1 after the reload is a reset and not a leftover.
        QTest::mouseClick(a().cmdNext, Qt::LeftButton);
        closeIt(a());
        EXPECT_FALSE(a().isLoaded());
        EXPECT_TRUE(a().isHidden());
        EXPECT_NE(setting("frmAboutSA", "left"), "(none)");
        EXPECT_NE(setting("frmAboutSA", "top"), "(none)");
        // The same object is loaded again, without being built anew.
        a().load();
        EXPECT_EQ(a().pageNumber(), 1);
        EXPECT_FALSE(a().cmdPrevious->isEnabled());
        a().unload();
    }
}

TEST_F(AboutBox, EnterOnAFocusedButtonPressesIt) {
    start();
    open();
    ASSERT_TRUE(a().cmdOK->hasFocus());
    a().cmdNext->setFocus();
    QTest::keyClick(a().cmdNext, Qt::Key_Return);
    EXPECT_EQ(a().pageNumber(), 2);
    // Previous can take the focus here only because page 2 has enabled it.
    a().cmdPrevious->setFocus();
    QTest::keyClick(a().cmdPrevious, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(a().pageNumber(), 1);
    a().cmdOK->setFocus();
    QTest::keyClick(a().cmdOK, Qt::Key_Return);
    EXPECT_FALSE(a().isLoaded());
    EXPECT_TRUE(a().isHidden());
}

}  // namespace
