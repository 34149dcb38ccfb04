#pragma once

#include <QList>
#include <QString>

// Token classes computed the slow way, by walking the editor's token expression over the
// whole text with QRegularExpression (\s and "." given their JavaScript meaning).
QList<unsigned char> classesPelaExpressao(const QString& texto);
// The same classes written as digits, one per code unit.
QString digitos(const QList<unsigned char>& classes);
