// The launcher's own text loader: a text of its table by number, with its
// placeholders filled in. The launcher's table holds both languages, so
// nothing here depends on a build's language.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>

// The texts the launcher shows.
enum LauncherText : int16_t {
    TxtTitle = 325,             // window caption and the program's title
    TxtCatalogNumberEn = 330,
    TxtCatalogNumberFr = 331,
    TxtTitleEn = 334,
    TxtSubTitle2En = 335,
    TxtTitleFr = 336,
    TxtSubTitle2Fr = 337,
    TxtCannotStart = 360,       // |1 and |2: the title
    TxtStartErrorEn = 361,      // |1: the title
    TxtErrorNumberEn = 362,     // |1: number, |2: description
    TxtWillEndEn = 363,         // |1: the title
    TxtStartErrorFr = 364,
    TxtErrorNumberFr = 365,
    TxtWillEndFr = 366,
    TxtEnglishButton = 367,
    TxtFrenchButton = 368,
    TxtIsbn = 369,
    TxtSubTitle1En = 371,
    TxtSubTitle1Fr = 372,
    TxtPlatformEn = 380,        // end of the English version line
    TxtPlatformFr = 381,        // end of the French version line
};

// Text id with the items taken two by two as (placeholder, value), in
// order. A last placeholder without a value takes the value of the pair
// before it (the empty text when it is the only item). Every occurrence is
// replaced, scanning on after each inserted value, so a value holding its
// own placeholder is inserted unchanged. An id that the table lacks throws
// ClientError.
QString GetResourceText(int16_t id, std::initializer_list<QVariant> pairs = {});
QString GetResourceText(int16_t id, const QList<QVariant>& pairs);
