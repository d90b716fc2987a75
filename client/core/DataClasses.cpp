// The little behaviour of the concordance row.
#include "DataClasses.h"

#include "ClientError.h"

// Finds the pairs of a concordance row by a linear search on the classification name. setCode
// overwrites a match before it would append, which keeps names unique, so code() can stop at the
// first.
void Concordance::setCode(const QString& classificationName, const QString& code) {
    for (const auto& pair : pairs_) {
        if (pair->ClassificationName().toString() == classificationName) {
            pair->setCode(code);
            return;
        }
    }
    auto pair = std::make_shared<ClassificationCode>();
    pair->setClassificationName(classificationName);
    pair->setCode(code);
    pairs_.push_back(std::move(pair));
}

QString Concordance::code(const QString& classificationName) const {
    for (const auto& pair : pairs_)
        if (pair->ClassificationName().toString() == classificationName)
            return pair->Code().toString();
    return {};
}

// ToLong throws before the assignment, so a failure keeps the old id.
void Concordance::setConcordanceId(const QVariant& v) { id_ = ToLong(v); }
