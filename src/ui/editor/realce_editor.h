#pragma once

#include "domain/modelo.h"
#include "editor/tokenizador.h"
#include "ui/editor/realce.h"

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <array>
#include <memory>
#include <vector>

struct Paleta;
class DadosDaLinha;

// Colours the editor's document one block (line) at a time, as `classesDeToken` colours the
// whole text, and underlines the diagnostics. An edit re-colours the blocks it touches and goes
// on while the state carried into the next line changes; the lines before it whose colouring
// looked past the edit (an unclosed comment or template, a name before a "(" further down) and
// the lines with underlines are re-coloured too. Every character gets an explicit colour, so
// the widget's own text colour is free for the caret.
class RealceEditor : public QSyntaxHighlighter {
  Q_OBJECT

public:
  RealceEditor(QTextDocument* documento, const Paleta& paleta);
  ~RealceEditor() override;

  void setPaleta(const Paleta& paleta);
  void setDiagnosticos(const QList<Diagnostico>& diagnosticos);

protected:
  void highlightBlock(const QString& texto) override;

private:
  friend class AdianteDoDocumento;
  enum class Consulta { comentario, modelo, parentese };
  struct Memoria {
    quint64 geracao = 0;
    qsizetype desde = 0;
    tokens::Desfecho resultado;
  };

  void _aoMudarConteudo(int de, int removidos, int inseridos);
  void _refazer(QList<QTextBlock> blocos);
  QList<QTextBlock> _blocosMarcados() const;
  qsizetype _comprimento() const;
  tokens::Desfecho _consultar(Consulta consulta, qsizetype linha);

  std::array<QTextCharFormat, 32> _formatos;
  QList<Diagnostico> _diagnosticos;
  QList<MarcaDiagnostico> _marcas;
  // Blocks whose colouring looked two or more lines past their own and ended in plain code,
  // and blocks that carry underlines.
  std::shared_ptr<QSet<DadosDaLinha*>> _especiais;
  // Answers about later lines stay good until the text changes.
  quint64 _geracao = 1;
  std::array<Memoria, 3> _memorias;
  bool _formatando = false;
  std::vector<unsigned char> _classes, _niveis;
};
