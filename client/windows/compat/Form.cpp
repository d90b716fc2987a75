// Loading, unloading, the list of loaded windows, and the size by which a
// window is placed.
#include "Form.h"

#include "FramePlace.h"
#include "TabOrder.h"
#include "Twips.h"

#include <QLayout>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace compat {

namespace {
std::vector<Form*>& Loaded() {
    static std::vector<Form*> forms;
    return forms;
}

// The height of a menu bar once its items bear their captions (one row):
// while the window loads they may still be empty, and a bar of empty items
// is only as high as its margins.
int CaptionedMenuBarHeight(const QWidget& bar) {
    QMenuBar probe;
    probe.setFont(bar.font());
    probe.addAction(QStringLiteral("M"));
    return probe.sizeHint().height();
}
}  // namespace

Form::Form(QWidget& widget, QString name) : widget_(widget), name_(std::move(name)) {}

Form::~Form() {
    auto& forms = Loaded();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    Loaded().push_back(this);
    // Each opening starts afresh, not where the focus was at the last close.
    FocusFirstTabControl(&widget_);
    formLoad();
}

void Form::unload() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    struct Done {
        Form& form;
        ~Done() {
            auto& forms = Loaded();
            forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
            form.loaded_ = false;
            form.unloading_ = false;
            form.widget_.hide();
        }
    } done{*this};
    formUnload();
}

int Form::topTwips() const { return PixelsToTwips(FrameCorner(widget_).y()); }
int Form::leftTwips() const { return PixelsToTwips(FrameCorner(widget_).x()); }

QSize Form::shownSize() const {
    // Before its first show a window holds Qt's default size (640 x 480)
    // until its layout runs and gives it its fixed size (the main window's,
    // with the menu bar): run the layout first. The frame that a window
    // manager adds counts once known, from the first show on.
    const QSize frame = FrameSize(widget_);
    if (widget_.isVisible()) return widget_.size() + frame;
    widget_.ensurePolished();
    QLayout* layout = widget_.layout();
    if (!layout) return widget_.size() + frame;
    layout->activate();
    QSize size = widget_.size();
    if (QWidget* bar = layout->menuBar(); bar && !bar->isHidden())
        size.rheight() += CaptionedMenuBarHeight(*bar) - bar->sizeHint().height();
    return size + frame;
}

int Form::widthTwips() const { return PixelsToTwips(shownSize().width()); }
int Form::heightTwips() const { return PixelsToTwips(shownSize().height()); }
void Form::setTopTwips(int top) { widget_.move(widget_.x(), TwipsToPixels(top)); }
void Form::setLeftTwips(int left) { widget_.move(TwipsToPixels(left), widget_.y()); }
void Form::centred() { CentreByFrame(widget_); }
bool Form::placeKnown() const { return PlaceKnown(widget_); }

std::vector<Form*> LoadedForms() { return Loaded(); }

void UnloadAllForms() {
    std::vector<Form*> forms = Loaded();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        // An unload may unload others: only those still loaded.
        const auto& now = Loaded();
        if (std::find(now.begin(), now.end(), *it) != now.end() && !(*it)->isUnloading())
            (*it)->unload();
    }
}

}  // namespace compat
