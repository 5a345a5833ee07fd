#pragma once
// Command numbers. resources/commands.tsv binds each to its handler of MainWindow.

inline constexpr int cmOpen = 101;
inline constexpr int cmSave = 102;
inline constexpr int cmAbout = 103;
inline constexpr int cmNewObject = 104;
inline constexpr int cmAddVertex = 105;
inline constexpr int cmAddFace = 106;
inline constexpr int cmVertexTreeShow = 107;
inline constexpr int cmVertexTreeHide = 108;
inline constexpr int cmRotationViewShow = 109;
inline constexpr int cmRedraw = 110;
inline constexpr int cmDeleteVertex = 111;
inline constexpr int cmDeleteFace = 112;
inline constexpr int cmProperties = 113;
inline constexpr int cmAddVertexRelative = 114;
inline constexpr int cmRedefineVertex = 115;
inline constexpr int cmRedefineFace = 116;
inline constexpr int cmFaceTreeShow = 117;
inline constexpr int cmFaceTreeHide = 118;
inline constexpr int cmPaletteShow = 119;
inline constexpr int cmPaletteHide = 120;
inline constexpr int cmExit = 24340;
// The view items of the View menu.
inline constexpr int cmFitToWindow = 200;
inline constexpr int cmActualSize = 201;
// How the drawing windows draw edges: hidden lines shown, dashed or removed; sharp edges only.
inline constexpr int cmHiddenShown = 202;
inline constexpr int cmHiddenDashed = 203;
inline constexpr int cmHiddenRemoved = 204;
inline constexpr int cmSharpEdgesOnly = 205;
// Beyond the specified commands.
inline constexpr int cmImport = 210;
inline constexpr int cmExport = 211;
inline constexpr int cmRecoverUnsaved = 212;
// The entries of the recent files, most recent first.
inline constexpr int cmRecentFirst = 240;
inline constexpr int cmRecentLast = 249;

// Undo and redo of the changes to CurrentObject.
inline constexpr int cmUndo = 230;
inline constexpr int cmRedo = 231;

// The main window's timer that keeps unsaved work, and how often it looks.
inline constexpr int idKeepTimer = 1;
inline constexpr int kKeepIntervalMs = 30000;

// Ids of the rotation view's buttons; the keys x, y and z send the same numbers.
inline constexpr int idRotateX = 30;
inline constexpr int idRotateY = 31;
inline constexpr int idRotateZ = 32;
