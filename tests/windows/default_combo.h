// The options dialog's Default combo with NAICS 2017 (SCIAN 2017 in French)
// as the default, a name too wide for the combo even in the narrow face:
// the combo grows into the free room beside it and shows the name whole,
// and takes its own width again for a name that fits there. For the tests
// of either build.
#pragma once

#include "dialog_test.h"

#include "Captions.h"
#include "Click.h"
#include "Twips.h"
#include "frmOptions.h"

#include <QComboBox>
#include <QTabWidget>

// A tenth classification beside the test database's own.
inline constexpr char kNaics2017Sql[] = R"SQL(
insert into CLASSIFICATION (CLASSIFICATION_NAME, CLASSIFICATION_INTERNAL_NAME) values ('NAICS17', 'NAICS2017');
insert into CLASSIFICATION_INFO (CLASSIFICATION_NAME, LANGUAGE, ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT) values
    ('NAICS17', 0, 'NAICS 2017', 'North American Industry Classification System 2017', 'NAICS.', '------'),
    ('NAICS17', 1, 'SCIAN 2017', 'Système de classification des industries de l''Amérique du Nord 2017',
     'SCIAN.', '------');
)SQL";

class DefaultCombo : public DialogTest {
protected:
    // name: NAICS 2017 in this build's language; shortName: one that fits.
    void expectShownWhole(const QString& name, const QString& shortName) {
        setSetting("search", "selectedClassifications", shortName + ',' + name);
        setSetting("search", "defaultClassificationIndex", "1");
        startWith(kNaics2017Sql);
        frmOptions dialog(&w());
        dialog.load();
        ShowActive(dialog);
        dialog.tabOptions->setCurrentWidget(dialog.pageClassifications);
        QComboBox* combo = dialog.cboDefaultClassification;
        ASSERT_EQ(combo->currentText(), name);
        EXPECT_TRUE(compat::CaptionFits(combo)) << combo->width();
        EXPECT_EQ(compat::ShownCaption(combo), name);
        QWidget* page = dialog.pageClassifications;
        EXPECT_TRUE(page->rect().contains(combo->geometry()));
        for (QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != combo && !other->isHidden()) {
                EXPECT_FALSE(other->geometry().intersects(combo->geometry()))
                    << other->objectName().toStdString();
            }
        }
        // The designed width, 1080 twips, for a name that fits it.
        compat::SetListIndex(combo, 0);
        EXPECT_EQ(combo->width(), compat::TwipsToPixels(1080));
        dialog.cmdCancel_Click();
    }
};
