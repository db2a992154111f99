// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Creates the main window and stores it in its global; the other forms are
// made on first use (see TLazyForm). DestroyForms frees them all.
void CreateForms();
void DestroyForms();
