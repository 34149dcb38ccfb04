#pragma once

#include <cmath>
#include <memory>

// A widget's layout for the width it has, made again only when that width changes. A height asked
// for another width (heightForWidth) is measured without replacing it. `Disposicao` has `largura`
// and `altura()`; `dispor(largura)` makes one.
template <typename Disposicao> class DisposicaoPorLargura {
public:
  template <typename Dispor> const Disposicao& para(int largura, const Dispor& dispor) {
    if (!_atual || _atual->largura != largura)
      _atual = std::make_unique<Disposicao>(dispor(largura));
    return *_atual;
  }

  template <typename Dispor> int altura(int largura, const Dispor& dispor) const {
    if (_atual && _atual->largura == largura)
      return static_cast<int>(std::ceil(_atual->altura()));
    return static_cast<int>(std::ceil(dispor(largura).altura()));
  }

  // The layout kept, if any.
  const Disposicao* atual() const { return _atual.get(); }
  void esquecer() { _atual.reset(); }

private:
  std::unique_ptr<Disposicao> _atual;
};
