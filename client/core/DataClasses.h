// The client's data records, moved between the data-access wrappers, the
// Search object and the windows. Lists hold shared references to records.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

struct BAD {
    int32_t BADId = 0;
    int32_t ConcordanceId = 0;
    QString DateChanged;         // YYYYMMDDhhmmss, filled by DbGetBAD only
    QString EnglishDescription;
    QString FrenchDescription;
    float Weight = 0.0f;
};

struct Classification {
    QString Name;  // the external name that the engine knows
    QString Code;
    QString EnglishTitle;
    QString EnglishDetails;
    QString FrenchTitle;
    QString FrenchDetails;
};

struct MajorActivity {
    QString Name;
    QString text;
};

struct ParentCode {
    QString Code;
    QString Title;
};

// One concordance criterion of a concordance search.
struct sic {
    QString ClassificationName;
    QString ClassificationCode;
};

// One (classification name, code) pair of a concordance row.
class ClassificationCode {
public:
    QVariant ClassificationName() const { return name_; }
    void setClassificationName(const QVariant& v) { name_ = v.toString(); }
    QVariant Code() const { return code_; }
    void setCode(const QVariant& v) { code_ = v.toString(); }

private:
    QString name_;
    QString code_;
};

using ClassificationCodeList = std::vector<std::shared_ptr<ClassificationCode>>;

// One concordance row of a BAD: at most one pair per classification name,
// in the order the names first arrived.
class Concordance {
public:
    const ClassificationCodeList& concordance() const { return pairs_; }
    // Sets the code of the pair of that name (exact, case-sensitive) or
    // appends a new pair.
    void setCode(const QString& classificationName, const QString& code);
    // The code of the pair of that name, or "" when the row has none.
    QString code(const QString& classificationName) const;

    QVariant ConcordanceId() const { return id_; }
    // A variant converted to a 32-bit integer (a failure throws ClientError).
    void setConcordanceId(const QVariant& v);
    QVariant DateChanged() const { return date_; }
    void setDateChanged(const QVariant& v) { date_ = v.toString(); }

private:
    ClassificationCodeList pairs_;
    int32_t id_ = 0;
    QString date_;
};

// The codes that a concordance search found for one classification.
class classificationCodes {
public:
    QString ClassificationName;

    // The code list; AllCodes is the same list.
    QStringList& codes() { return *codes_; }
    const QStringList& codes() const { return *codes_; }
    void replaceCodes(const QStringList& list) { *codes_ = list; }
    const QStringList& AllCodes() const { return *codes_; }

private:
    std::shared_ptr<QStringList> codes_ = std::make_shared<QStringList>();
};

using BADList = std::vector<std::shared_ptr<BAD>>;
using MajorActivityList = std::vector<std::shared_ptr<MajorActivity>>;
using SicList = std::vector<std::shared_ptr<sic>>;
using ClassificationCodesList = std::vector<std::shared_ptr<classificationCodes>>;
