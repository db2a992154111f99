#include "app/Forms.h"

#include "app/uOrbantMainForm.h"
#include "app/uTandrelAboutBox.h"
#include "core/Exceptions.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "scores/uScoreForm.h"

#include <memory>

namespace {
// Each form lives from start-up to the end of the program; its global
// pointer is cleared before the form goes.
template <typename TForm> class TFormSlot {
public:
    explicit TFormSlot(TForm*& Global) : FGlobal(Global) {}
    void Create() {
        FForm = std::make_unique<TForm>();
        FGlobal = FForm.get();
    }
    void Destroy() {
        FGlobal = nullptr;
        FForm.reset();
    }

private:
    TForm*& FGlobal;
    std::unique_ptr<TForm> FForm;
};

TFormSlot<TMainForm> MainFormSlot(MainForm);
TFormSlot<TScoreForm> ScoreFormSlot(ScoreForm);
TFormSlot<TUserForm> UserFormSlot(UserForm);
TFormSlot<TVeskDifficultyForm> DifficultyFormSlot(VeskDifficultyForm);
TFormSlot<TTorvikColorForm> ColorFormSlot(TorvikColorForm);
TFormSlot<TTandrelAboutBox> AboutBoxSlot(TandrelAboutBox);
} // namespace

void CreateForms() {
    MainFormSlot.Create();
    ScoreFormSlot.Create();
    UserFormSlot.Create();
    DifficultyFormSlot.Create();
    ColorFormSlot.Create();
    AboutBoxSlot.Create();
    // Another player brings their own choices: browse mode shows them at once.
    QObject::connect(UserForm, &QDialog::accepted, MainForm,
                     [] { Guarded([] { MainForm->UserChanged(); }); });
}

void DestroyForms() {
    AboutBoxSlot.Destroy();
    ColorFormSlot.Destroy();
    DifficultyFormSlot.Destroy();
    UserFormSlot.Destroy();
    ScoreFormSlot.Destroy();
    MainFormSlot.Destroy();
}
