// The options dialog's access keys pressed from the view size box, in the
// build's own letters: what OK and Cancel then run, checks included, and no
// letter left in the box. Shared by the tests of both builds.
#pragma once

#include "access_keys.h"
#include "dialog_test.h"

#include "frmOptions.h"

#include <QLineEdit>
#include <QPushButton>

#include <string>

class ViewSizeAccessKeys : public DialogTest {
protected:
    // cancelCaption: the build's caption of Cancel, with its letter.
    void expectEveryCase(const QString& cancelCaption) {
        const struct {
            const char* typed;
            bool ok;  // Alt with OK's letter, else Cancel's
            bool closed;
            const char* stored;
            int message;
        } cases[] = {
            {"55", true, true, "55", 0},
            {"abc", true, false, "(none)", 5022},
            {"0", true, false, "(none)", 5021},
            {"abc", false, true, "(none)", 0},
            {"55", false, true, "(none)", 0},
        };
        start();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (c.ok ? " OK" : " Cancel"));
            platform().settings.clear();
            frmOptions options(&w());
            options.load();
            ShowActive(options);
            ASSERT_EQ(options.cmdCancel->text(), cancelCaption);
            platform().clearRecord();
            options.txtReadLimit->setFocus();
            options.txtReadLimit->setText(QString::fromLatin1(c.typed));
            PressAccessKey(options.txtReadLimit, c.ok ? options.cmdOK : options.cmdCancel);
            EXPECT_EQ(options.isLoaded(), !c.closed);
            EXPECT_EQ(options.cancelled(), !(c.ok && c.closed));
            EXPECT_EQ(setting("search", "readLimit"), c.stored);
            EXPECT_EQ(shown(), c.message ? QStringList{Warning(LoadText(c.message))} : QStringList());
            // No letter of the key in the box; a refused size keeps the box focused.
            EXPECT_EQ(options.txtReadLimit->text(), c.typed);
            if (!options.isLoaded()) continue;
            EXPECT_TRUE(options.txtReadLimit->hasFocus());
            EXPECT_EQ(options.txtReadLimit->selectedText(), options.txtReadLimit->text());
            options.cmdCancel_Click();
        }
    }
};
