/*
 * Generates the exercise of writing an in-memory REST API, with expected values that are computed
 * rather than written by hand. A Sequencia describes calls as Pedido values; caso renders each one
 * as JavaScript text and also runs it on Referencia, a C++ model of the same API. The two sides
 * stay in step because both start empty for each test and see the calls in the same order. gerar
 * draws the domain and items, builds the sequences and fills in the texts.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/construtores.h"

#include <algorithm>

namespace {

using namespace api;

// One call of the user's api(req); with soStatus the test reads only its status.
struct Pedido {
  QString metodo;
  // Absent means the collection path (/usuarios); present means one item (/usuarios/2).
  std::optional<qint64> id;
  std::optional<Valor> corpo;
  bool soStatus = false;
};

Pedido post(const Valor& corpo) {
  return {QStringLiteral("POST"), std::nullopt, corpo, false};
}

Pedido listar() {
  return {QStringLiteral("GET"), std::nullopt, std::nullopt, false};
}

Pedido put(qint64 id, const Valor& corpo, bool soStatus = false) {
  return {QStringLiteral("PUT"), id, corpo, soStatus};
}

Pedido apagar(qint64 id, bool soStatus = false) {
  return {QStringLiteral("DELETE"), id, std::nullopt, soStatus};
}

Pedido buscar(qint64 id, bool soStatus = false) {
  return {QStringLiteral("GET"), id, std::nullopt, soStatus};
}

// put(7, r, true) on produtos becomes a PUT to /produtos/7 with r as corpo, ending in .status so
// the call evaluates to the number alone.
QString texto(const QString& recurso, const Pedido& p) {
  QString caminho = u'/' + recurso;
  if (p.id)
    caminho += u'/' + QString::number(*p.id);
  QString r = QStringLiteral("api({ metodo: %1, caminho: %2").arg(textoJson(p.metodo), textoJson(caminho));
  if (p.corpo)
    r += QStringLiteral(", corpo: ") + json(*p.corpo);
  return r + QStringLiteral(" })") + (p.soStatus ? QStringLiteral(".status") : QString());
}

// The in-memory API the exercise asks for, as reference for the expected values.
class Referencia {
public:
  explicit Referencia(QString campo) : _campo(std::move(campo)) {}

  // The request is carried out in full even when just the status is wanted, so a status-only
  // DELETE still removes the item for the calls after it.
  Valor pedir(const Pedido& p) {
    const Valor r = responder(p);
    return p.soStatus ? *r.em(QStringLiteral("status")) : r;
  }

private:
  static Valor resposta(qint64 status, Valor corpo) {
    return Valor::mapa({{"status", status}, {"corpo", std::move(corpo)}});
  }

  // The collection requests are settled first; the rest need an existing item, so one 404 check
  // ahead of the method tests covers GET, PUT and DELETE.
  Valor responder(const Pedido& p) {
    if (p.metodo == QStringLiteral("POST") && !p.id) {
      // Refusing before the push means a rejected POST uses up no id.
      if (!p.corpo || !p.corpo->em(_campo))
        return resposta(400, Valor::mapa({{"erro", _campo + QStringLiteral(" é obrigatório")}}));
      // The counter moves only here and erasing does not lower it: create, delete 1, create gives
      // the second item id 2.
      _itens.push_back(comChave(*p.corpo, QStringLiteral("id"), _proximoId++));
      return resposta(201, _itens.back());
    }
    if (p.metodo == QStringLiteral("GET") && !p.id)
      return resposta(200, Valor::lista(_itens));
    // Ids start at 1, so the -1 used when the request has no id matches no item and ends in the
    // 404.
    const auto it = std::find_if(_itens.begin(), _itens.end(), [&](const Valor& x) {
      return x.em(QStringLiteral("id"))->inteiro() == p.id.value_or(-1);
    });
    if (it == _itens.end())
      return resposta(404, Valor::mapa({{"erro", "não encontrado"}}));
    if (p.metodo == QStringLiteral("GET"))
      return resposta(200, *it);
    // put() always supplies a body, which the dereference relies on. The body replaces the whole
    // item, and the path's id is set last so it wins over an id in the body.
    if (p.metodo == QStringLiteral("PUT")) {
      *it = comChave(*p.corpo, QStringLiteral("id"), *p.id);
      return resposta(200, *it);
    }
    // Only DELETE gets this far, since put, apagar and buscar are the only builders that set an
    // id. The erase invalidates the iterator, so nothing may read the item through it afterwards.
    _itens.erase(it);
    return resposta(204, Valor());
  }

  QString _campo;
  std::vector<Valor> _itens;
  qint64 _proximoId = 1;
};

// One test: calls made first, then the value returned (one call, or a list of calls).
struct Sequencia {
  QString rotulo;
  std::vector<Pedido> preparo;
  // Must hold at least one call, because caso takes the first element when emLista is false.
  std::vector<Pedido> retorno;
  bool emLista = false;
};

// Builds the JavaScript expression and its expected value in one pass. The expression is an
// immediately invoked function with its own criarApi(), matching the new Referencia here, so ids
// restart at 1 in every test.
CasoRotulado caso(const Dominio& d, const Sequencia& s) {
  Referencia ref(d.campoObrigatorio);
  QString chamada = QStringLiteral("(() => { const api = criarApi(); ");
  QStringList preparo;
  for (const Pedido& p : s.preparo) {
    preparo << texto(d.recurso, p) + u';';
    ref.pedir(p);
  }
  QStringList retorno;
  std::vector<Valor> valores;
  for (const Pedido& p : s.retorno) {
    retorno << texto(d.recurso, p);
    valores.push_back(ref.pedir(p));
  }
  chamada += preparo.join(u' ') + QStringLiteral(" return ") +
             (s.emLista ? u'[' + retorno.join(QStringLiteral(", ")) + u']' : retorno.front()) +
             QStringLiteral("; })()");
  return {chamada, s.rotulo, s.emLista ? Valor::lista(valores) : valores.front()};
}

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  // Three separate items: p and q fill the list, r is the replacement body for PUT. Changing the
  // order of draws changes what a given seed yields.
  const Valor p = d.gerarItem(a);
  const Valor q = d.gerarItem(a);
  const Valor r = d.gerarItem(a);
  const Valor sem = semChave(p, d.campoObrigatorio);

  // Order matters, as testesRotulados shows the first. Worked case, deleting 1 after one POST: the
  // expected list is status 204 with a null body, then 404, then 404.
  const Sequencia sequencias[] = {
      {QStringLiteral("criar: ") + texto(d.recurso, post(p)), {}, {post(p)}, false},
      {QStringLiteral("criar sem ") + textoJson(d.campoObrigatorio), {}, {post(sem)}, false},
      {QStringLiteral("criar 2 itens e listar"), {post(p), post(q)}, {listar()}, false},
      {QStringLiteral("atualizar o 2 e o 7 (inexistente)"),
       {post(p), post(q)},
       {put(2, r), put(7, r, true)},
       true},
      {QStringLiteral("apagar o 1, buscar e apagar de novo"),
       {post(p)},
       {apagar(1), buscar(1, true), apagar(1, true)},
       true},
      {QStringLiteral("ids não se repetem depois de apagar"), {post(p), apagar(1)}, {post(q)}, false},
      // What the statement promises besides: an item read by its id, and the body of every 404.
      {QStringLiteral("buscar o 2; buscar, atualizar e apagar o 9 (inexistente)"),
       {post(p), post(q)},
       {buscar(2), buscar(9), put(9, r), apagar(9)},
       true},
  };
  std::vector<CasoRotulado> casos;
  for (const Sequencia& s : sequencias)
    casos.push_back(caso(d, s));

  Variacao v;
  v.funcao = QStringLiteral("criarApi");
  v.enunciado =
      QStringLiteral(
          "Desenvolva uma API REST em memória: `criarApi()` retorna uma função `api(req)` que recebe `{ "
          "metodo, "
          "caminho, corpo }` e retorna `{ status, corpo }`, guardando os %1 numa lista que começa vazia. "
          "`POST "
          "/%1` → 201 com o item e um `id` novo (1, 2, 3…, nunca reaproveitado), ou 400 `{ erro: \"%2 é "
          "obrigatório\" }` se faltar `%2`. `GET /%1` → 200 com a lista; `GET /%1/:id` → 200 ou 404. `PUT "
          "/%1/:id` → 200 com `{ ...corpo, id }` ou 404. `DELETE /%1/:id` → 204 com corpo `null`, ou 404. "
          "Todo "
          "404 tem corpo `{ erro: \"não encontrado\" }`.")
          .arg(d.recurso, d.campoObrigatorio);
  v.codigoInicial = QStringLiteral("function criarApi() {\n"
                                   "  // seu código\n"
                                   "}\n"
                                   "\n"
                                   "const api = criarApi();\n"
                                   "console.log(%1);\n"
                                   "console.log(%2);\n")
                        .arg(texto(d.recurso, post(p)), texto(d.recurso, listar()));
  v.dica = QStringLiteral("Guarde `let proximoId = 1` e `const itens = []` dentro de `criarApi` (closure) e "
                          "retorne a função. Dentro "
                          "dela: `const [, recurso, id] = req.caminho.split(\"/\")`, encontre o índice com "
                          "`itens.findIndex((x) => "
                          "x.id === Number(id))` e trate cada método com `if` ou `switch`.");
  // Must agree with Referencia in statuses, messages and the place of id, since the expected
  // values come from there; the statement above promises the same.
  v.solucao =
      QStringLiteral(
          "function criarApi() {\n"
          "  const itens = [];\n"
          "  let proximoId = 1;\n"
          "  const naoEncontrado = { status: 404, corpo: { erro: \"não encontrado\" } };\n"
          "\n"
          "  return (req) => {\n"
          "    const [, recurso, id] = req.caminho.split(\"/\");\n"
          "    if (recurso !== \"%1\") return naoEncontrado;\n"
          "    const i = itens.findIndex((x) => x.id === Number(id));\n"
          "\n"
          "    if (req.metodo === \"POST\" && id === undefined) {\n"
          "      if (!req.corpo || !req.corpo.%2) return { status: 400, corpo: { erro: \"%2 é obrigatório\" "
          "} };\n"
          "      const novo = { ...req.corpo, id: proximoId++ };\n"
          "      itens.push(novo);\n"
          "      return { status: 201, corpo: novo };\n"
          "    }\n"
          "    if (req.metodo === \"GET\" && id === undefined) return { status: 200, corpo: itens };\n"
          "    if (i < 0) return naoEncontrado;\n"
          "    if (req.metodo === \"GET\") return { status: 200, corpo: itens[i] };\n"
          "    if (req.metodo === \"PUT\") {\n"
          "      itens[i] = { ...req.corpo, id: itens[i].id };\n"
          "      return { status: 200, corpo: itens[i] };\n"
          "    }\n"
          "    if (req.metodo === \"DELETE\") {\n"
          "      itens.splice(i, 1);\n"
          "      return { status: 204, corpo: null };\n"
          "    }\n"
          "    return { status: 405, corpo: { erro: \"método não permitido\" } };\n"
          "  };\n"
          "}\n")
          .arg(d.recurso, d.campoObrigatorio);
  v.testes = testesRotulados(casos);
  return v;
}

} // namespace

Conceito conceitoApiCrud() {
  return conceitoApi("api-crud", "API: CRUD em memória", Nivel::avancado, Linguagem::js,
                     {QStringLiteral("api-rotas")}, gerar);
}
