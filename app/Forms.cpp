#include "app/Forms.h"

#include "app/uOrbantMainForm.h"

#include <memory>

namespace {
std::unique_ptr<TMainForm>& OwnedMainForm() {
    static std::unique_ptr<TMainForm> Form;
    return Form;
}
} // namespace

void CreateForms() {
    OwnedMainForm() = std::make_unique<TMainForm>();
    MainForm = OwnedMainForm().get();
}

void DestroyForms() {
    MainForm = nullptr;
    OwnedMainForm().reset();
}
