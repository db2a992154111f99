// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

// A window the program may need, made the first time it is used, so that a
// start-up builds only what the first window shows. Armed, it counts as
// there (it tests true) before it is made; Reset ends it for good.
//
// While it is being made or destroyed it gives nullptr, so a form that looks
// at its own global from its constructor or destructor finds it absent, as
// it would a plain pointer that is set only after construction.
template <typename TForm> class TLazyForm {
public:
    using TMaker = std::function<std::unique_ptr<TForm>()>;

    void Arm(TMaker Make) { FMake = std::move(Make); }
    void Reset() {
        FMake = {};
        std::unique_ptr<TForm> Form = std::move(FForm);
        Form.reset();
    }
    bool IsMade() const { return FForm != nullptr; }

    TForm* Get() {
        if (!FForm && FMake && !FMaking) {
            FMaking = true;
            std::unique_ptr<TForm> Form = FMake();
            FMaking = false;
            FForm = std::move(Form);
        }
        return FForm.get();
    }
    TForm* operator->() { return Get(); }
    operator TForm*() { return Get(); }
    // Non-const like the conversion above, so a test in an if picks this one.
    explicit operator bool() { return FForm || FMake; }

private:
    TMaker FMake;
    std::unique_ptr<TForm> FForm;
    bool FMaking = false;
};
