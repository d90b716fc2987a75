// The coder's search options for the running client, moved to and from the
// settings store (section "search" under the application name).
#pragma once

#include <QStringList>

#include <cstdint>

// The number of classifications shown and searched at a time.
constexpr int kMaxSelectedClassifications = 7;

void opt_LoadOptions();
void opt_SaveOptions();

QStringList opt_GetSelectedClassifications();
void opt_SetSelectedClassifications(const QStringList& names);

int16_t opt_GetDefaultClassificationIndex();
int16_t opt_GetReadLimit();
bool opt_GetSearchOnPaste();
bool opt_GetShowClassification();
bool opt_GetShowWeight();
bool opt_GetShowToolTips();

void opt_SetDefaultClassificationIndex(int16_t value);
void opt_SetReadLimit(int16_t value);
void opt_SetSearchOnPaste(bool value);
void opt_SetShowClassification(bool value);
void opt_SetShowWeight(bool value);
void opt_SetShowToolTips(bool value);

void opt_ToggleSearchOnPaste();
void opt_ToggleShowClassification();
void opt_ToggleShowWeight();
void opt_ToggleShowToolTips();

// Appends to result, in the order of names, each name that is a current
// display name (exact); repeats stay.
void opt_FilterExistingClassifications(const QStringList& names, QStringList& result);
QStringList opt_GetAllClassifications();
