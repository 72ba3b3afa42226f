/*
 * Expands the shared vocabulary list into rows of number, name text and group flag.
 */
#include "common/kacmessagevocabulary.h"

#define KA_VOCABULARY_ROW_GROUP(Name, Number) {Number, #Name, true},
#define KA_VOCABULARY_ROW_MESSAGE(Name) {Name, #Name, false},
// The given number is not used; the row takes the name's own value, like the plain message row.
#define KA_VOCABULARY_ROW_MESSAGE_AT(Name, Number) {Name, #Name, false},

const KaMessageVocabularyRow MessageVocabulary[] = {
    KA_MESSAGE_VOCABULARY(KA_VOCABULARY_ROW_GROUP, KA_VOCABULARY_ROW_MESSAGE,
                          KA_VOCABULARY_ROW_MESSAGE_AT)
};

const size_t MessageVocabularySize = sizeof(MessageVocabulary) / sizeof(MessageVocabulary[0]);
