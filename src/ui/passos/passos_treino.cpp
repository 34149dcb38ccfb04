/*
 * Gathers the open exercise's code, language and preamble into a recording request and hands it to
 * abrirPassos.
 */
#include "ui/passos/passos_treino.h"

#include "editor/codigo_controller.h"
#include "state/treino_controller.h"
#include "ui/passos/tela_passos.h"

TelaPassos* abrirPassosDoTreino(QWidget* lugar, TreinoController& controlador,
                                std::optional<QString> chamada) {
  const auto sessao = controlador.sessao();
  if (!sessao)
    return nullptr;
  PedidoGravacao pedido;
  pedido.codigo = controlador.codigo().texto();
  pedido.linguagem = sessao->conceito.linguagem;
  pedido.chamada = chamada;
  pedido.preambulo = sessao->variacao.preambulo;
  // Only the title trims the call; the request keeps it as given. Without a call, the title shows
  // the session's file name.
  const QString titulo =
      QStringLiteral("Passo a passo · ") + (chamada ? chamada->trimmed() : sessao->nomeArquivo());
  return abrirPassos(lugar, controlador.diagnosticos(), std::move(pedido), titulo);
}
