/*
 * Holds the three sample domains of the API exercises and the helpers that work on their rows.
 * Each domain pairs five fixed rows, built by usuario, produto or tarefa, with a function that
 * draws a new item having the same keys except id. The table is built once and handed out by const
 * reference.
 */
#include "domain/catalogo/api/dominios.h"

#include "domain/construtores.h"

#include <algorithm>

namespace api {

namespace {

Valor usuario(qint64 id, const char* nome, const char* cidade) {
  return Valor::mapa({{"id", id}, {"nome", nome}, {"cidade", cidade}});
}

Valor produto(qint64 id, const char* nome, qint64 preco, const char* categoria) {
  return Valor::mapa({{"id", id}, {"nome", nome}, {"preco", preco}, {"categoria", categoria}});
}

Valor tarefa(qint64 id, const char* titulo, bool feita, const char* prioridade) {
  return Valor::mapa({{"id", id}, {"titulo", titulo}, {"feita", feita}, {"prioridade", prioridade}});
}

// Drawing in separate statements fixes the order of draws, and with it the item a seed yields.
Valor novoUsuario(Aleatorio& a) {
  const QString nome = escolher(a, {"Lia", "Rui", "Nina", "Téo"});
  const QString cidade = escolher(a, {"recife", "natal", "belem"});
  return Valor::mapa({{"nome", nome}, {"cidade", cidade}});
}

Valor novoProduto(Aleatorio& a) {
  const QString nome = escolher(a, {"Hub USB", "Notebook", "Cadeira", "Microfone"});
  // Prices run from 50 to 3000 inclusive: 0 + 50 up to 2950 + 50.
  const qint64 preco = a.inteiro(2951) + 50;
  const QString categoria = escolher(a, {"periferico", "tela", "video"});
  return Valor::mapa({{"nome", nome}, {"preco", preco}, {"categoria", categoria}});
}

Valor novaTarefa(Aleatorio& a) {
  const QString titulo = escolher(a, {"Criar endpoint", "Corrigir bug", "Ler RFC", "Configurar CI"});
  const bool feita = a.booleano();
  const QString prioridade = escolher(a, {"alta", "media", "baixa"});
  return Valor::mapa({{"titulo", titulo}, {"feita", feita}, {"prioridade", prioridade}});
}

} // namespace

Valor Dominio::banco() const {
  return Valor::mapa({{recurso, Valor::lista(dados)}});
}

// The linear search keeps first occurrences in row order: for usuarios the result is recife,
// santos, natal.
std::vector<QString> Dominio::valoresFiltro() const {
  std::vector<QString> r;
  for (const Valor& linha : dados) {
    const QString& v = linha.em(campoFiltro)->texto();
    if (std::find(r.begin(), r.end(), v) == r.end())
      r.push_back(v);
  }
  return r;
}

QString Dominio::campoFiltroMaiusculo() const {
  return maiusculaInicial(campoFiltro);
}

// Ids must run from 1 to 5 in each domain, because _ids assumes exactly those. The static is
// initialised on the first call and lives to the end of the program, so callers may keep
// references to its elements.
const std::vector<Dominio>& _dominios() {
  static const std::vector<Dominio> todos{
      {"usuarios",
       "Usuario",
       "Usuarios",
       "nome",
       "cidade",
       {usuario(1, "Ana", "recife"), usuario(2, "Caio", "santos"), usuario(3, "Bia", "recife"),
        usuario(4, "Davi", "natal"), usuario(5, "Eva", "santos")},
       novoUsuario},
      {"produtos",
       "Produto",
       "Produtos",
       "nome",
       "categoria",
       {produto(1, "Teclado", 150, "periferico"), produto(2, "Monitor", 900, "tela"),
        produto(3, "Mouse", 80, "periferico"), produto(4, "Webcam", 220, "video"),
        produto(5, "Headset", 300, "periferico")},
       novoProduto},
      {"tarefas",
       "Tarefa",
       "Tarefas",
       "titulo",
       "prioridade",
       {tarefa(1, "Estudar fetch", false, "alta"), tarefa(2, "Revisar PR", true, "media"),
        tarefa(3, "Fazer deploy", false, "alta"), tarefa(4, "Escrever testes", false, "baixa"),
        tarefa(5, "Atualizar docs", true, "media")},
       novaTarefa},
  };
  return todos;
}

// Gives nullopt when no row matches, as for the third value of _ids.
std::optional<Valor> _porId(const Dominio& d, qint64 id) {
  for (const Valor& linha : d.dados)
    if (linha.em(QStringLiteral("id"))->inteiro() == id)
      return linha;
  return std::nullopt;
}

// The shuffle supplies two distinct existing ids; inteiro(94) + 6 spans 6 to 99, above every row's
// id.
std::vector<qint64> _ids(Aleatorio& a) {
  std::vector<qint64> ids{1, 2, 3, 4, 5};
  a.embaralhar(ids);
  return {ids[0], ids[1], a.inteiro(94) + 6};
}

// Keys and values are parallel lists matched by index; a key that is not present leaves all pairs
// in the result.
Valor semChave(const Valor& mapa, const QString& chave) {
  std::vector<Valor::Par> pares;
  for (size_t i = 0; i < mapa.chaves().size(); ++i)
    if (mapa.chaves()[i] != chave)
      pares.emplace_back(mapa.chaves()[i], mapa.itens()[i]);
  return Valor::mapa(pares);
}

Valor comChave(Valor mapa, const QString& chave, Valor valor) {
  mapa.definir(chave, std::move(valor));
  return mapa;
}

// "cidade" becomes "Cidade"; an empty text stays empty.
QString maiusculaInicial(const QString& t) {
  return t.left(1).toUpper() + t.mid(1);
}

} // namespace api
