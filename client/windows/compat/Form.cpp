// Loading, unloading and the list of loaded windows.
#include "Form.h"

#include "Twips.h"

#include <QWidget>

#include <algorithm>

namespace compat {

namespace {
std::vector<Form*>& Loaded() {
    static std::vector<Form*> forms;
    return forms;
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

int Form::topTwips() const { return PixelsToTwips(widget_.frameGeometry().top()); }
int Form::leftTwips() const { return PixelsToTwips(widget_.frameGeometry().left()); }
int Form::widthTwips() const { return PixelsToTwips(widget_.frameGeometry().width()); }
int Form::heightTwips() const { return PixelsToTwips(widget_.frameGeometry().height()); }
void Form::setTopTwips(int top) { widget_.move(widget_.x(), TwipsToPixels(top)); }
void Form::setLeftTwips(int left) { widget_.move(TwipsToPixels(left), widget_.y()); }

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
