#pragma once

// Creates the program's forms, each once and hidden, in their start-up
// order, and stores them in their globals; DestroyForms frees them.
void CreateForms();
void DestroyForms();
