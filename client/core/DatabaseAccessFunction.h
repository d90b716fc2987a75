// The only place where the client crosses into the adapter library
// libqoradapt.so: one wrapper per adapter export that the client uses. Each
// wrapper converts the client's Unicode texts to the adapter's Windows-1252
// bytes and back, returns the engine's status as a 16-bit integer and
// fills its outputs only on the statuses it accepts. Wrappers are guarded:
// a failure (library or export missing, row out of range) shows box 5008
// and the wrapper returns its starting status (1 for DbConnect and
// DbAllClassificationNames, 0 for the others).
#pragma once

#include "DataClasses.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

int16_t DbAllClassificationNames(QStringList& names);
int16_t DbAllMajorActivities(const QString& classificationName, int16_t language,
                             int32_t startIndex, MajorActivityList& list);
int16_t DbConnect(QString& serverName);
int16_t DbDisconnect();
int16_t DbGetBAD(BAD& bad);
int16_t DbGetClassification(Classification& classification);
int16_t DbGetClassificationMetadata(const QString& classificationName, int32_t language,
                                    QString& acronym, QString& title, QString& description,
                                    QString& emptyFormat);
int16_t DbGetConcordance(int32_t concordanceId, Concordance& concordance);
int16_t DbGetMajorActivity(const QString& classificationName, const QString& code,
                           int32_t language, QString& activityName, QString& activityText);
int16_t DbGetParentCode(const QString& classificationName, const QString& code,
                        int32_t language, QString& parentCode, QString& title);
int16_t DbSearchBAD(const QString& description, const QString& classificationName,
                    const QString& majorActivity, int16_t searchLanguage, int16_t outLanguage,
                    int32_t startIndex, int32_t maximum, int32_t& found, int32_t& total,
                    BADList& bads);
int16_t DbSearchBADFromConcordance(const SicList& criteria, int16_t outLanguage,
                                   int32_t startIndex, int32_t maximum, int32_t& found,
                                   int32_t& total, BADList& bads,
                                   ClassificationCodesList& codeSets);
