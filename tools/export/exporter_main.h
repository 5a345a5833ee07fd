#pragma once
// The whole of voxtrel-export as its main runs it: the program, and a test's stand-in for it.
int ExporterMain(int argc, char** argv);
