// The legacy window life: a window is loaded on first touch (its load
// restores the position and sets captions and state), apart from its
// construction and its show, and unloaded once (its unload saves the
// position). Every loaded window is listed here, so that the program's end
// unloads each of them exactly once.
#pragma once

#include "Utility.h"

#include <QSize>
#include <QString>

#include <vector>

class QWidget;

namespace compat {

class Form : public PositionedWindow {
public:
    Form(QWidget& widget, QString name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Runs the window's load unless it is loaded already.
    void load();
    // Runs the window's unload once per load, then hides the window. An
    // unload under way is not started again.
    void unload();
    bool isLoaded() const { return loaded_; }
    bool isUnloading() const { return unloading_; }
    QWidget& widget() const { return widget_; }

    // The saved position: the window's outer corner, frame included, in
    // twips; the size is the one the window has when shown, menu bar
    // included, and its frame once a window manager has framed it.
    QString windowName() const override { return name_; }
    int topTwips() const override;
    int leftTwips() const override;
    int widthTwips() const override;
    int heightTwips() const override;
    void setTopTwips(int top) override;
    void setLeftTwips(int left) override;
    void centred() override;
    bool placeKnown() const override;

protected:
    virtual void formLoad() = 0;
    virtual void formUnload() = 0;

private:
    QSize shownSize() const;

    QWidget& widget_;
    QString name_;
    bool loaded_ = false;
    bool unloading_ = false;
};

// The loaded windows, in the order they were loaded.
std::vector<Form*> LoadedForms();
// Unloads every loaded window whose unload is not under way, latest first.
void UnloadAllForms();

}  // namespace compat
