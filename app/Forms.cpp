// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Forms.h"

#include "app/uOrbantMainForm.h"
#include "app/uTandrelAboutBox.h"
#include "core/Exceptions.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "progress/ProgressForm.h"
#include "scores/uScoreForm.h"

#include <memory>

namespace {
std::unique_ptr<TMainForm> MainFormOwner;

template <typename TForm> void ArmPlain(TLazyForm<TForm>& Form) {
    Form.Arm([] { return std::make_unique<TForm>(); });
}
} // namespace

void CreateForms() {
    MainFormOwner = std::make_unique<TMainForm>();
    MainForm = MainFormOwner.get();
    // The dialogs are made when first opened (the high scores at the end of
    // the first game); each shows what it would have shown if made now, since
    // it reads its values when shown, and opens over the main window.
    ArmPlain(ScoreForm);
    UserForm.Arm([] {
        auto Form = std::make_unique<TUserForm>();
        // Another player brings their own choices: browse mode shows them at once.
        QObject::connect(Form.get(), &QDialog::accepted, MainForm,
                         [] { Guarded([] { MainForm->UserChanged(); }); });
        return Form;
    });
    ArmPlain(VeskDifficultyForm);
    ArmPlain(TorvikColorForm);
    ArmPlain(TandrelAboutBox);
    ArmPlain(ProgressForm);
}

void DestroyForms() {
    ProgressForm.Reset();
    TandrelAboutBox.Reset();
    TorvikColorForm.Reset();
    VeskDifficultyForm.Reset();
    UserForm.Reset();
    ScoreForm.Reset();
    MainForm = nullptr;
    MainFormOwner.reset();
}
