/*
 * Rebuilds a run from JSON events, one per line. lerTudo cuts the channel into lines, ler sends a
 * readable one to _passo or, for the closing record, to _fim, and concluir adds the ending and
 * hands the recording over. Unchanged boxes and frames need not be sent again, so they are kept
 * between steps, like the queue and the console, and the lines have to be read in order. A step's
 * values are compared with those of the step before, then alcancar finds the boxes it reaches and
 * narrar writes its text.
 */
#include "passos/leitura_passos.h"

#include "passos/alcance_passos.h"
#include "passos/narracao_passos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <set>

namespace {

// Reads a value sent as a small array, a tag and then its content: ["n","5"] is the number 5, kept
// as text, and ["r",3] points to box 3. Gives nothing for an empty array, something that is not an
// array, an unknown tag or a reference without its id.
std::optional<ValorPasso> lerValor(const QJsonValue& v) {
  const QJsonArray a = v.toArray();
  if (a.isEmpty())
    return std::nullopt;
  const QString t = a[0].toString();
  const QString texto = a.size() > 1 && a[1].isString() ? a[1].toString() : QString();
  using T = ValorPasso::Tipo;
  if (t == QLatin1String("n"))
    return ValorPasso{T::numero, texto, 0};
  if (t == QLatin1String("s"))
    return ValorPasso{T::texto, texto, 0};
  if (t == QLatin1String("b"))
    return ValorPasso{T::booleano,
                      a.size() > 1 && a[1].toBool() ? QStringLiteral("true") : QStringLiteral("false"), 0};
  if (t == QLatin1String("u"))
    return ValorPasso{T::indefinido, {}, 0};
  if (t == QLatin1String("z"))
    return ValorPasso{T::nulo, {}, 0};
  if (t == QLatin1String("g"))
    return ValorPasso{T::bigint, texto, 0};
  if (t == QLatin1String("y"))
    return ValorPasso{T::simbolo, texto, 0};
  if (t == QLatin1String("f"))
    return ValorPasso{T::funcao, texto, 0};
  if (t == QLatin1String("r") && a.size() > 1)
    return ValorPasso{T::objeto, {}, a[1].toInt()};
  return std::nullopt;
}

// An unreadable value becomes a default one instead of being dropped, so the items after it in an
// array or argument list keep their positions.
ValorPasso valorOuIndefinido(const QJsonValue& v) {
  return lerValor(v).value_or(ValorPasso{});
}

// Builds a fresh box instead of editing the old one: earlier steps share the old box and must go
// on showing its former contents.
std::shared_ptr<const CaixaPasso> lerCaixa(int id, const QJsonObject& o) {
  auto c = std::make_shared<CaixaPasso>();
  c->id = id;
  c->classe = o.value(QLatin1String("c")).toString();
  c->omitidas = o.value(QLatin1String("mais")).toInt();
  const QString t = o.value(QLatin1String("t")).toString();
  if (t == QLatin1String("x")) {
    c->tipo = CaixaPasso::Tipo::outro;
    c->texto = o.value(QLatin1String("x")).toString();
    return c;
  }
  if (t == QLatin1String("a") || t == QLatin1String("s")) {
    c->tipo = t == QLatin1String("a") ? CaixaPasso::Tipo::array : CaixaPasso::Tipo::set;
    int i = 0;
    for (const QJsonValue& item : o.value(QLatin1String("i")).toArray()) {
      const ValorPasso chave = c->tipo == CaixaPasso::Tipo::array
                                   ? ValorPasso{ValorPasso::Tipo::numero, QString::number(i), 0}
                                   : ValorPasso{};
      c->entradas.push_back(EntradaCaixa{chave, valorOuIndefinido(item)});
      ++i;
    }
    return c;
  }
  c->tipo = t == QLatin1String("m") ? CaixaPasso::Tipo::map : CaixaPasso::Tipo::objeto;
  for (const QJsonValue& par : o.value(QLatin1String("e")).toArray()) {
    const QJsonArray a = par.toArray();
    if (a.size() != 2)
      continue;
    const ValorPasso chave = c->tipo == CaixaPasso::Tipo::map
                                 ? valorOuIndefinido(a[0])
                                 : ValorPasso{ValorPasso::Tipo::texto, a[0].toString(), 0};
    c->entradas.push_back(EntradaCaixa{chave, valorOuIndefinido(a[1])});
  }
  return c;
}

// The event names differ in places from nomeDoTipo: `lanca` here, `lancamento` there. `fim` and
// `tempoEsgotado` are absent because concluir makes those steps. An unknown name gives nothing,
// and _passo then drops the event before it touches any state.
std::optional<TipoPasso> tipoDoEvento(const QString& k) {
  static const std::pair<const char*, TipoPasso> tipos[] = {
      {"inicio", TipoPasso::inicio},     {"instrucao", TipoPasso::instrucao},
      {"condicao", TipoPasso::condicao}, {"volta", TipoPasso::volta},
      {"chamada", TipoPasso::chamada},   {"retorno", TipoPasso::retorno},
      {"lanca", TipoPasso::lancamento},  {"salto", TipoPasso::salto},
      {"captura", TipoPasso::captura},   {"excecao", TipoPasso::excecao},
      {"espera", TipoPasso::espera},     {"retoma", TipoPasso::retomada},
      {"cede", TipoPasso::cessao},       {"disparo", TipoPasso::disparo},
      {"teste", TipoPasso::teste},       {"limite", TipoPasso::limite},
  };
  for (const auto& [nome, tipo] : tipos)
    if (k == QLatin1String(nome))
      return tipo;
  return std::nullopt;
}

// JavaScript's truthiness of a recorded value.
bool verdadeiro(const ValorPasso& v) {
  switch (v.tipo) {
  // Numbers are kept as text, so the falsy ones are matched by how they are written, -0 among
  // them.
  case ValorPasso::Tipo::numero:
    return v.texto != QLatin1String("0") && v.texto != QLatin1String("-0") && v.texto != QLatin1String("NaN");
  case ValorPasso::Tipo::texto: return !v.texto.isEmpty();
  case ValorPasso::Tipo::booleano: return v.texto == QLatin1String("true");
  case ValorPasso::Tipo::indefinido:
  case ValorPasso::Tipo::nulo: return false;
  case ValorPasso::Tipo::bigint: return v.texto != QLatin1String("0");
  default: return true;
  }
}

// Equal positions pass too, so contem accepts a range that shares an edge with the outer one, and
// a loop contains itself.
bool antes(int l1, int c1, int l2, int c2) {
  return l1 < l2 || (l1 == l2 && c1 <= c2);
}

bool contem(const Posicao& fora, const Posicao& dentro) {
  return antes(fora.linha, fora.coluna, dentro.linha, dentro.coluna) &&
         antes(dentro.linhaFim, dentro.colunaFim, fora.linhaFim, fora.colunaFim);
}

bool ehLaco(const QString& tipo) {
  return tipo == QLatin1String("while") || tipo == QLatin1String("for") || tipo == QLatin1String("do") ||
         tipo == QLatin1String("forof") || tipo == QLatin1String("forin");
}

// `extra` depends on the kind: a delay in milliseconds for a timer or interval, a function's index
// for an await. A missing or negative index means an await of the program itself.
QString descricaoDaEspera(const QString& tipo, const QJsonValue& extra, const TabelasPassos& tabelas) {
  if (tipo == QLatin1String("temporizador"))
    return QStringLiteral("temporizador de %1 ms").arg(extra.toInt());
  if (tipo == QLatin1String("intervalo"))
    return QStringLiteral("intervalo de %1 ms").arg(extra.toInt());
  if (tipo == QLatin1String("imediato"))
    return QStringLiteral("`setImmediate`");
  if (tipo == QLatin1String("microtarefa"))
    return QStringLiteral("microtarefa");
  if (tipo == QLatin1String("then"))
    return QStringLiteral("callback de um `then`");
  const int funcao = extra.toInt(-1);
  if (funcao < 0)
    return QStringLiteral("o programa espera no `await`");
  const QString nome = tabelas.funcao(funcao).nome;
  return (nome.isEmpty() ? QStringLiteral("uma função anônima") : u'`' + nome + u'`') +
         QStringLiteral(" espera no `await`");
}

QString juntarValores(const std::vector<ValorPasso>& valores, const TabelaCaixas& caixas) {
  QStringList r;
  for (const ValorPasso& v : valores)
    r << mostrarValor(v, caixas);
  return r.join(QStringLiteral(", "));
}

} // namespace

LeitorPassos::LeitorPassos(TabelasPassos tabelas, int limite, DicaDeErro dica)
    : _tabelas(std::move(tabelas)), _limite(limite), _dica(std::move(dica)) {}

// A last line without its line end is read too: in "a\nb" the second search finds nothing, so the
// end becomes 3 and `b` is read.
void LeitorPassos::lerTudo(QByteArrayView canal) {
  qsizetype inicio = 0;
  while (inicio < canal.size()) {
    qsizetype fim = canal.indexOf('\n', inicio);
    if (fim < 0)
      fim = canal.size();
    ler(canal.sliced(inicio, fim - inicio));
    inicio = fim + 1;
  }
}

void LeitorPassos::ler(QByteArrayView linha) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(linha.toByteArray(), &erro);
  // A line that does not parse, such as one cut short, is skipped and the steps already read stay.
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    return;
  const QJsonObject o = doc.object();
  // A step can carry `fim` too, where it fills cena.implicito, so a record closes the run only
  // when it has no `k`. Steps that come after the closing record are ignored.
  if (o.value(QLatin1String("fim")) == QJsonValue(true) && !o.contains(QLatin1String("k")))
    _fim(o);
  else if (!_final)
    _passo(o);
}

void LeitorPassos::_fim(const QJsonObject& o) {
  _console += o.value(QLatin1String("co")).toString();
  _final = Final{o.value(QLatin1String("codigo")).toInt(), o.value(QLatin1String("p")).toInt(-1),
                 o.value(QLatin1String("exit")).toBool(), o.value(QLatin1String("limite")).toBool(),
                 o.contains(QLatin1String("erro"))
                     ? std::optional<QString>(o.value(QLatin1String("erro")).toString())
                     : std::nullopt};
}

// Keeps a frame's open loops as a stack of loop and turn number, and gives the turn the step
// belongs to, 0 outside loops. A `while` tested true, true, false gives 1, 2 and then 0, the last
// test closing the loop.
int LeitorPassos::_volta(InfoQuadro& quadro, TipoPasso tipo, int posicao, bool vale) {
  if (posicao < 0)
    return quadro.lacos.empty() ? 0 : quadro.lacos.back().second;
  const Posicao onde = _tabelas.posicao(posicao);
  // Drops the loops this step is no longer inside, which covers exits without a failed test, such
  // as a break. The same loop entered again later then counts from 1.
  while (!quadro.lacos.empty() && !contem(_tabelas.posicao(quadro.lacos.back().first), onde))
    quadro.lacos.pop_back();
  const TrechoPasso& trecho = _tabelas.trecho(posicao);
  if ((tipo == TipoPasso::condicao || tipo == TipoPasso::volta) && trecho.laco >= 0 && ehLaco(trecho.tipo)) {
    const bool segue = tipo == TipoPasso::volta || vale;
    const bool mesmo = !quadro.lacos.empty() && quadro.lacos.back().first == trecho.laco;
    // A `do` body runs once before its first test, so a first test that passes opens turn 2, where
    // the other loops open turn 1.
    if (mesmo && segue)
      ++quadro.lacos.back().second;
    else if (mesmo)
      quadro.lacos.pop_back();
    else if (segue)
      quadro.lacos.emplace_back(trecho.laco, trecho.tipo == QLatin1String("do") ? 2 : 1);
    // Returns 0 even inside an outer loop, so the failed test of an inner loop does not get the
    // outer loop's number.
    if (!segue)
      return 0;
  }
  return quadro.lacos.empty() ? 0 : quadro.lacos.back().second;
}

// Reads bindings and marks those that are new or differ from the step before. The values go to
// leitura.valores, not _valores, so a closure scope met in two frames of one step is compared with
// the former step both times. `chaves`, when given, collects what _quadro needs to restore an
// unchanged frame.
std::vector<Vinculo> LeitorPassos::_vinculos(Leitura& leitura, const QJsonArray& lista,
                                             const QString& prefixo, bool narrar,
                                             std::vector<std::pair<QString, ValorPasso>>* chaves) {
  std::vector<Vinculo> r;
  for (const QJsonValue& item : lista) {
    const QJsonArray par = item.toArray();
    if (par.size() != 2)
      continue;
    Vinculo v{par[0].toString(), valorOuIndefinido(par[1]), false};
    const QString chave = prefixo + v.nome;
    const auto antes = _valores.constFind(chave);
    // An object's value holds just its box id, so `lista.push(3)` does not mark `lista` here;
    // mudancasNasCaixas reports changes inside boxes.
    v.mudou = antes == _valores.constEnd() || *antes != v.valor;
    // The old value is written with the boxes as they were, since _caixas already holds this
    // step's contents.
    if (v.mudou && narrar)
      leitura.mudancas.push_back(Mudanca{
          Mudanca::Tipo::valor, v.nome,
          antes == _valores.constEnd() ? std::nullopt
                                       : std::optional<QString>(mostrarValor(*antes, leitura.anteriores)),
          mostrarValor(v.valor, _caixas)});
    leitura.valores.insert(chave, v.valor);
    if (chaves)
      chaves->emplace_back(chave, v.valor);
    r.push_back(std::move(v));
  }
  return r;
}

// Reads one frame. When it comes by its id alone, the result is a mark holding just that id, and
// the kept frame goes to leitura.mantidos for _passo to use in its place. An id with no kept frame
// gives nothing, and the frame is left out of the stack.
std::optional<Quadro> LeitorPassos::_quadro(Leitura& leitura, const QJsonObject& q, bool topo) {
  const int id = q.value(QLatin1String("id")).toInt();
  if (!q.contains(QLatin1String("e"))) {
    // Sent by its id alone: unchanged since it was read last.
    const auto mantido = _quadrosMantidos.find(id);
    if (mantido == _quadrosMantidos.end())
      return std::nullopt;
    // _valores is replaced at the end of the step, so without entering these again the frame's
    // names would look new the next time it is sent in full.
    for (const auto& [chave, v] : mantido->second.chaves)
      leitura.valores.insert(chave, v);
    leitura.mantidos.emplace(id, mantido->second.quadro);
    Quadro marca;
    marca.id = id;
    return marca;
  }
  std::vector<std::pair<QString, ValorPasso>> chaves;
  Quadro quadro;
  quadro.id = id;
  InfoQuadro& info = _quadros[id];
  info.funcao = q.value(QLatin1String("fn")).toInt(-1);
  // The frame id in the key separates recursive calls: `n` in scope 5 is "q1:5:n" in frame 1 and
  // "q2:5:n" in frame 2.
  for (const QJsonValue& e : q.value(QLatin1String("e")).toArray()) {
    const QJsonArray a = e.toArray();
    const int tab = a[0].toInt();
    quadro.escopos.push_back(Escopo{
        tab,
        {},
        _vinculos(leitura, a[2].toArray(), QStringLiteral("q%1:%2:").arg(id).arg(tab), topo, &chaves)});
  }
  // Closure keys use the entry's second number instead of the frame id, so frames that send the
  // same number share the values.
  for (const QJsonValue& e : q.value(QLatin1String("c")).toArray()) {
    const QJsonArray a = e.toArray();
    quadro.closure.push_back(
        Escopo{a[0].toInt(),
               {},
               _vinculos(leitura, a[2].toArray(), QStringLiteral("c%1:").arg(a[1].toInt()), topo, &chaves)});
  }
  // A block of a closure belongs to the function whose scope comes after it.
  QString dono;
  // Goes from the outermost scope inwards: for a block inside `criarContador`, the name is set at
  // the function's scope and then carried to the block.
  for (auto e = quadro.closure.rbegin(); e != quadro.closure.rend(); ++e) {
    const EscopoInstrumentado& tabela = _tabelas.escopo(e->tabela);
    if (tabela.funcao >= 0)
      dono = _tabelas.funcao(tabela.funcao).nome;
    e->dono = dono;
  }
  if (info.funcao < 0) {
    quadro.nome = QStringLiteral("global");
    info.rotulo = quadro.nome;
  } else {
    quadro.nome = _tabelas.funcao(info.funcao).nome;
    // A label already made by the call step is kept; the placeholder serves a frame that has none
    // yet, and a call step writes over it.
    if (info.rotulo.isEmpty())
      info.rotulo = rotuloDaChamada(_tabelas.funcao(info.funcao), QStringLiteral("…"));
  }
  _quadrosMantidos[id].chaves = std::move(chaves);
  return quadro;
}

// Works out a call's arguments and stores the label in _quadros, so it has to run before _passo
// copies the labels into the frames. The returned text goes to the narration.
QString LeitorPassos::_rotularChamada(const Quadro& topo, const FuncaoInstrumentada& funcao,
                                      bool comArgumentos, std::vector<ValorPasso>& argumentos) {
  if (!comArgumentos && !topo.escopos.empty()) {
    // An arrow function has no arguments object: its parameters stand for them.
    for (QString nome : funcao.parametros) {
      // A rest parameter is listed as "...xs" but bound as `xs`. The search is in the outermost of
      // the frame's own scopes, and a parameter with no binding of that name is skipped.
      nome.remove(QStringLiteral("..."));
      for (const Vinculo& v : topo.escopos.back().vinculos)
        if (v.nome == nome)
          argumentos.push_back(v.valor);
    }
  }
  // Extra arguments a callback gets (map's index and array) are not the ones it declared.
  const bool resto = std::any_of(funcao.parametros.begin(), funcao.parametros.end(),
                                 [](const QString& p) { return p.startsWith(QLatin1String("...")); });
  // With `function (x)` passed to map, the arguments 2, 0 and the array are cut to 2. A rest
  // parameter takes the extras, so they stay.
  if (!resto && !funcao.argumentos && argumentos.size() > static_cast<size_t>(funcao.parametros.size()))
    argumentos.resize(static_cast<size_t>(funcao.parametros.size()));
  const QString texto = juntarValores(argumentos, _caixas);
  _quadros[topo.id].rotulo = rotuloDaChamada(funcao, texto);
  return texto;
}

// The queue is sent whole and replaces the old one; a step without `fi` keeps the last queue read.
void LeitorPassos::_lerFila(const QJsonArray& fila) {
  _fila.clear();
  for (const QJsonValue& e : fila) {
    const QJsonArray a = e.toArray();
    const QString t = a[1].toString();
    _fila.push_back(Espera{t, descricaoDaEspera(t, a.size() > 3 ? a[3] : QJsonValue(), _tabelas),
                           _tabelas.posicao(a[2].toInt(-1)).linha});
  }
}

// Turns one event into a step. The order matters: the boxes come first because bindings are
// formatted with them, alcancar needs the finished stack and globals, and the narration needs the
// changes found on the way.
void LeitorPassos::_passo(const QJsonObject& o) {
  const std::optional<TipoPasso> tipo = tipoDoEvento(o.value(QLatin1String("k")).toString());
  if (!tipo)
    return;
  Leitura leitura;
  leitura.anteriores = _caixas;
  const QJsonObject caixasNovas = o.value(QLatin1String("cx")).toObject();
  std::set<int> mudadas;
  for (auto it = caixasNovas.begin(); it != caixasNovas.end(); ++it) {
    const int id = it.key().toInt();
    _caixas[id] = lerCaixa(id, it.value().toObject());
    mudadas.insert(id);
  }

  PassoGravado p;
  p.tipo = *tipo;
  p.ocultos = o.value(QLatin1String("ocultos")).toInt();
  const int posicao = o.value(QLatin1String("p")).toInt(-1);
  const std::optional<ValorPasso> valor =
      o.contains(QLatin1String("v"))
          ? std::optional<ValorPasso>(valorOuIndefinido(o.value(QLatin1String("v"))))
          : std::nullopt;
  std::vector<ValorPasso> argumentos;
  for (const QJsonValue& a : o.value(QLatin1String("a")).toArray())
    argumentos.push_back(valorOuIndefinido(a));

  std::vector<Quadro> quadros;
  const QJsonArray lista = o.value(QLatin1String("q")).toArray();
  for (qsizetype i = 0; i < lista.size(); ++i)
    if (std::optional<Quadro> q = _quadro(leitura, lista[i].toObject(), i == lista.size() - 1))
      quadros.push_back(std::move(*q));
  p.globais = _vinculos(leitura, o.value(QLatin1String("g")).toArray(), QStringLiteral("g:"), true, nullptr);

  const FuncaoInstrumentada* funcao = nullptr;
  InfoQuadro* infoTopo = nullptr;
  if (!quadros.empty()) {
    const int id = quadros.back().id;
    // A frame sent by its id alone is an empty mark in `quadros`, so its scopes have to come from
    // the kept frame.
    const Quadro& topo = leitura.mantidos.count(id) ? *leitura.mantidos[id] : quadros.back();
    infoTopo = &_quadros[id];
    if (infoTopo->funcao >= 0)
      funcao = &_tabelas.funcao(infoTopo->funcao);
    if (p.tipo == TipoPasso::chamada && funcao)
      leitura.argumentos = _rotularChamada(topo, *funcao, o.contains(QLatin1String("a")), argumentos);
  }
  for (Quadro& q : quadros) {
    if (const auto mantido = leitura.mantidos.find(q.id); mantido != leitura.mantidos.end()) {
      p.pilha.push_back(mantido->second);
      continue;
    }
    q.rotulo = _quadros[q.id].rotulo;
    // Kept without its changes marked: sent again unchanged, it has not changed.
    auto limpo = std::make_shared<Quadro>(q);
    for (std::vector<Escopo>* escopos : {&limpo->escopos, &limpo->closure})
      for (Escopo& escopo : *escopos)
        for (Vinculo& v : escopo.vinculos)
          v.mudou = false;
    _quadrosMantidos[q.id].quadro = std::move(limpo);
    p.pilha.push_back(std::make_shared<const Quadro>(std::move(q)));
  }

  // An event's value or arguments may be objects that no name holds; passing them here lets their
  // boxes be reached too.
  std::vector<ValorPasso> soltos;
  if (valor)
    soltos.push_back(*valor);
  soltos.insert(soltos.end(), argumentos.begin(), argumentos.end());
  const Alcance alcance = alcancar(p, _caixas, soltos);
  for (const int id : alcance.ordem) {
    const auto it = _caixas.find(id);
    if (it == _caixas.end())
      continue;
    p.caixas.push_back(it->second);
    const auto antes = leitura.anteriores.find(id);
    if (antes == leitura.anteriores.end() || antes->second != it->second || mudadas.count(id))
      p.caixasMudadas.push_back(id);
  }
  mudancasNasCaixas(alcance, leitura.anteriores, _caixas, leitura.mudancas);

  const QString consoleNovo = o.value(QLatin1String("co")).toString();
  _console += consoleNovo;
  // Taken after this step's output is added, so a step that prints "oi\n" on an empty console
  // holds 3.
  p.console = _console.size();
  if (o.contains(QLatin1String("fi")))
    _lerFila(o.value(QLatin1String("fi")).toArray());
  p.fila = _fila;

  // A call is shown at its function's header and a fired callback at the position in `lp`, while
  // the narration still gets the excerpt at `p`.
  int ondeEsta = posicao;
  if (p.tipo == TipoPasso::chamada && funcao)
    ondeEsta = funcao->cabecalho;
  else if (p.tipo == TipoPasso::disparo)
    ondeEsta = o.value(QLatin1String("lp")).toInt(-1);
  p.posicao = _tabelas.posicao(ondeEsta);

  CenaDoPasso cena;
  cena.tipo = p.tipo;
  cena.trecho = _tabelas.trecho(posicao);
  cena.funcao = funcao;
  cena.rotulo = infoTopo ? infoTopo->rotulo : QString();
  cena.argumentos = leitura.argumentos;
  cena.mudancas = std::move(leitura.mudancas);
  cena.consoleNovo = consoleNovo;
  if (valor) {
    cena.valor = mostrarValor(*valor, _caixas);
    cena.verdadeiro = verdadeiro(*valor);
    cena.valorBooleano = valor->tipo == ValorPasso::Tipo::booleano;
  }
  cena.mensagem = o.value(QLatin1String("m")).toString();
  cena.origem = o.value(QLatin1String("o")).toString();
  if (valor && (cena.origem == QLatin1String("then") || cena.origem == QLatin1String("catch")))
    cena.valorDaOrigem = cena.valor;
  cena.implicito = o.value(QLatin1String("fim")).toBool();
  cena.gerador = o.value(QLatin1String("gerador")).toBool();
  cena.teste = o.value(QLatin1String("teste")).toBool();
  cena.limite = _limite;
  // Needs cena.verdadeiro from above, since a failed test ends the count. It runs for the other
  // kinds of step too, because they show which loops were left.
  if (infoTopo)
    cena.volta = _volta(*infoTopo, p.tipo, posicao, cena.verdadeiro);
  if (cena.trecho.alvos.size() == 1)
    cena.valorDoAlvo = valorDoAlvo(p, cena.trecho.alvos.first(), _caixas);
  if (cena.volta > 0)
    p.volta = QStringLiteral("volta %1").arg(cena.volta);
  const Narrado narrado = narrar(cena);
  p.narracao = narrado.texto;
  p.avalia = narrado.avalia;
  if (p.tipo == TipoPasso::excecao || p.tipo == TipoPasso::lancamento || p.tipo == TipoPasso::captura) {
    if (!cena.mensagem.isEmpty())
      p.erro = cena.mensagem;
    if (p.erro && _dica)
      p.dica = _dica(*p.erro);
  }
  // Replaces the values instead of merging them, so a name absent from this step is forgotten and
  // counts as new when it comes back.
  _valores = std::move(leitura.valores);
  _passos.push_back(std::move(p));
}

// Closes the recording with a step for how the run ended, unless the last step is the step limit,
// which then stays last. A timeout is chosen before an error, and an error before a normal end.
// The steps and the console are moved out, so this is called once, after the whole channel is
// read.
Gravacao LeitorPassos::concluir(QString codigo, std::optional<int> linhaChamada,
                                const DesfechoDaExecucao& desfecho) {
  Gravacao g;
  g.codigo = std::move(codigo);
  g.linhaChamada = linhaChamada;
  g.limite = _limite;
  const bool limitado = !_passos.empty() && _passos.back().tipo == TipoPasso::limite;
  if (!limitado) {
    PassoGravado final;
    const PassoGravado* ultimo = _passos.empty() ? nullptr : &_passos.back();
    if (ultimo) {
      final.globais = ultimo->globais;
      final.caixas = ultimo->caixas;
      for (Vinculo& v : final.globais)
        v.mudou = false;
    }
    const int posicaoFinal = _final ? _final->posicao : -1;
    const std::optional<QString> erro = _final && _final->erro ? _final->erro : desfecho.erro;
    if (desfecho.tempoEsgotado) {
      final.tipo = TipoPasso::tempoEsgotado;
      final.narracao = *desfecho.tempoEsgotado;
      if (ultimo) {
        final.posicao = ultimo->posicao;
        final.pilha = ultimo->pilha;
        final.fila = ultimo->fila;
      }
    } else if (erro) {
      // The last step may already show this same error. The ending then takes over its position
      // and stack and replaces it, so the error is not told twice.
      const bool mesmo = ultimo && ultimo->tipo == TipoPasso::excecao && ultimo->erro == erro;
      final.tipo = TipoPasso::excecao;
      final.erro = erro;
      if (_dica)
        final.dica = _dica(*erro);
      // A backtick inside the message would close the code span in the narration, so it is swapped
      // for a look-alike.
      final.narracao = QStringLiteral("O erro não foi capturado e o programa para aqui: `") +
                       QString(*erro).replace(u'`', QChar(0x02CB)) + QStringLiteral("`.");
      if (mesmo) {
        final.posicao = ultimo->posicao;
        final.pilha = ultimo->pilha;
      } else if (ultimo && (ultimo->tipo == TipoPasso::excecao || ultimo->tipo == TipoPasso::lancamento)) {
        final.posicao = ultimo->posicao;
        final.pilha = ultimo->pilha;
      } else if (posicaoFinal >= 0) {
        final.posicao = _tabelas.posicao(posicaoFinal);
        if (ultimo)
          final.pilha = ultimo->pilha;
      } else {
        final.posicao = ultimo ? ultimo->posicao : desfecho.posicaoDoErro;
      }
      // Removed only now because `ultimo` points to this step and the lines above copy from it.
      if (mesmo)
        _passos.pop_back();
    } else {
      final.tipo = TipoPasso::fim;
      // Node exits with 13 when a top-level await never settles, which gets its own text; a call
      // to `process.exit(13)` is taken by the case before it.
      if (_final && _final->exit)
        final.narracao = QStringLiteral("O programa chama `process.exit(%1)` e termina.").arg(_final->codigo);
      else if (_final && _final->codigo == 13)
        final.narracao =
            QStringLiteral("O programa termina com um `await` que ficou esperando para sempre: a "
                           "promessa nunca se cumpriu.");
      else
        final.narracao = QStringLiteral("O programa termina.");
    }
    final.console = _console.size();
    _passos.push_back(std::move(final));
  } else {
    // Output that came with the closing record is counted in the limit step, so the last step
    // shows the whole console.
    _passos.back().console = _console.size();
  }
  g.console = std::move(_console);
  g.passos = std::move(_passos);
  return g;
}
