#pragma once

#include <QList>
#include <QTextLayout>

#include <memory>

// A text laid out once for painting: on one line when `largura` is 0, otherwise wrapped at word
// boundaries (anywhere inside a word too long for a line) to that width, its lines one under the
// other from the top. Painted with the painter's pen where `formatos` give no colour.
std::unique_ptr<QTextLayout> disporTexto(const QString& texto, const QFont& fonte, qreal largura,
                                         const QList<QTextLayout::FormatRange>& formatos = {});
