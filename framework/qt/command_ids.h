#pragma once

// Command ids the framework itself routes (accelerators, help, dialogs).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int ID_EDIT_CLEAR = 57633;
inline constexpr int ID_CONTEXT_HELP = 57668;
inline constexpr int ID_HELP = 57669;
inline constexpr int ID_DEFAULT_HELP = 57670;

// Help contexts of controls in context-help mode: this base plus the id.
inline constexpr unsigned kControlHelpBase = 0x50000;
