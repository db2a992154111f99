#include "app/Forms.h"

#include "app/uOrbantMainForm.h"
#include "scores/uScoreForm.h"

#include <memory>

namespace {
std::unique_ptr<TMainForm>& OwnedMainForm() {
    static std::unique_ptr<TMainForm> Form;
    return Form;
}

std::unique_ptr<TScoreForm>& OwnedScoreForm() {
    static std::unique_ptr<TScoreForm> Form;
    return Form;
}
} // namespace

void CreateForms() {
    OwnedMainForm() = std::make_unique<TMainForm>();
    MainForm = OwnedMainForm().get();
    OwnedScoreForm() = std::make_unique<TScoreForm>();
    ScoreForm = OwnedScoreForm().get();
}

void DestroyForms() {
    ScoreForm = nullptr;
    OwnedScoreForm().reset();
    MainForm = nullptr;
    OwnedMainForm().reset();
}
