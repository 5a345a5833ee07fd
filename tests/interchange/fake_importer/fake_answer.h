#pragma once
// A stand-in for the importer's answer that ends as the first word of its file says: the ways
// a child may end on a file that breaks the importer, on purpose. The stand-in import program
// answers with it, and the tests hand it to a forked child.
#include "interchange/child/import_child.h"

void FakeAnswer(const char* path, AnswerSink sink, void* context);
