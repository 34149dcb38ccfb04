"""Pixel-art drawing for the arena's sprite strips: parts of one colour placed by rectangles,
ellipses, thick lines and polygons; each part shaded on its own (lighter along its top, darker
along its bottom and right edges); a dark outline around the whole figure; effects over it. Also
the pieces several fighters share: weapons, arms, legs, slashes, sparks and dust.
"""
import math

LADO = 48
QUADROS = 6
CONTORNO = (18, 14, 24, 255)


def cor(texto):
    return (int(texto[1:3], 16), int(texto[3:5], 16), int(texto[5:7], 16), 255)


def misturar(c, alvo, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c[:3], alvo)) + (c[3],)


def clarear(c, t=0.28):
    return misturar(c, (255, 250, 235), t)


def escurecer(c, t=0.3):
    return misturar(c, (20, 12, 30), t)


class Camada:
    """One part of a figure: a set of pixels of one base colour, with details on top."""

    def __init__(self, base, sombra):
        self.base = base
        self.sombra = sombra
        self.pontos = set()
        self.detalhes = {}

    def ponto(self, x, y):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < LADO and 0 <= y < LADO:
            self.pontos.add((x, y))
        return self

    def ret(self, x0, y0, x1, y1):
        for y in range(int(round(y0)), int(round(y1)) + 1):
            for x in range(int(round(x0)), int(round(x1)) + 1):
                self.ponto(x, y)
        return self

    def elipse(self, cx, cy, rx, ry):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2 <= 1.0:
                    self.ponto(x, y)
        return self

    def linha(self, x0, y0, x1, y1, espessura=1):
        passos = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = (espessura - 1) / 2
        for i in range(passos + 1):
            t = i / passos
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if espessura <= 1:
                self.ponto(x, y)
            else:
                self.elipse(x, y, r + 0.2, r + 0.2)
        return self

    def poligono(self, pontos):
        xs = [p[0] for p in pontos]
        ys = [p[1] for p in pontos]
        for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
            for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
                if dentro(x + 0.0, y + 0.0, pontos):
                    self.ponto(x, y)
        return self

    def detalhe(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < LADO and 0 <= y < LADO:
            self.pontos.add((x, y))
            self.detalhes[(x, y)] = c
        return self

    def detalhe_ret(self, x0, y0, x1, y1, c):
        for y in range(int(round(y0)), int(round(y1)) + 1):
            for x in range(int(round(x0)), int(round(x1)) + 1):
                self.detalhe(x, y, c)
        return self


def dentro(x, y, pontos):
    resultado = False
    j = len(pontos) - 1
    for i in range(len(pontos)):
        xi, yi = pontos[i]
        xj, yj = pontos[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            resultado = not resultado
        j = i
    return resultado


def girar(px, py, angulo, pontos):
    """The points (along, across) of a shape pointing at `angulo` degrees from (px, py)."""
    a = math.radians(angulo)
    c, s = math.cos(a), math.sin(a)
    return [(px + u * c - v * s, py + u * s + v * c) for u, v in pontos]


class Figura:
    """A frame: body parts (shaded and outlined together), then effects over them."""

    def __init__(self):
        self.camadas = []
        self.efeitos = []

    def parte(self, c, sombra=True):
        camada = Camada(c, sombra)
        self.camadas.append(camada)
        return camada

    def efeito(self, c):
        camada = Camada(c, False)
        self.efeitos.append(camada)
        return camada

    def pixels(self, espelhar):
        grade = [[None] * LADO for _ in range(LADO)]
        for camada in self.camadas:
            for (x, y) in camada.pontos:
                c = camada.base
                if camada.sombra:
                    if (x, y - 1) not in camada.pontos:
                        c = clarear(c)
                    elif (x, y + 1) not in camada.pontos or (x + 1, y) not in camada.pontos:
                        c = escurecer(c)
                grade[y][x] = camada.detalhes.get((x, y), c)
        cheio = [[grade[y][x] is not None for x in range(LADO)] for y in range(LADO)]
        for y in range(LADO):
            for x in range(LADO):
                if cheio[y][x]:
                    continue
                vizinhos = ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
                if any(0 <= a < LADO and 0 <= b < LADO and cheio[b][a] for a, b in vizinhos):
                    grade[y][x] = CONTORNO
        for camada in self.efeitos:
            for (x, y) in camada.pontos:
                grade[y][x] = camada.detalhes.get((x, y), camada.base)
        if espelhar:
            grade = [list(reversed(linha)) for linha in grade]
        return grade


# Effects shared by several fighters.


def arco(fig, cx, cy, raio, de, ate, c, espessura=2):
    """A slash: an arc around (cx, cy) from `de` to `ate` degrees, thinning at its ends."""
    camada = fig.efeito(c)
    passos = max(8, int(abs(ate - de) / 4))
    for i in range(passos + 1):
        t = i / passos
        a = math.radians(de + (ate - de) * t)
        e = espessura if 0.2 < t < 0.85 else 1
        for k in range(e):
            camada.ponto(cx + (raio - k) * math.cos(a), cy + (raio - k) * math.sin(a))
    return camada


def brilhos(fig, pontos, c, grande=True):
    """Four-pointed sparks (heals, magic)."""
    camada = fig.efeito(c)
    for x, y in pontos:
        camada.ponto(x, y)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            camada.ponto(x + dx, y + dy)
            if grande:
                camada.ponto(x + 2 * dx, y + 2 * dy)
    return camada


def cruz(fig, x, y, c):
    """A healing plus sign."""
    camada = fig.efeito(c)
    camada.ret(x - 1, y - 3, x + 1, y + 3)
    camada.ret(x - 3, y - 1, x + 3, y + 1)
    camada.detalhe_ret(x, y - 2, x, y + 2, clarear(c, 0.6))
    camada.detalhe_ret(x - 2, y, x + 2, y, clarear(c, 0.6))
    return camada


def rastros(fig, x, y, comprimento, c, linhas=(-3, 0, 3)):
    """Speed lines behind a thrust, pointing right."""
    camada = fig.efeito(c)
    for i, dy in enumerate(linhas):
        camada.linha(x - comprimento + 2 * (i % 2), y + dy, x, y + dy)
    return camada


def impacto(fig, x, y, c, raio=5):
    """A burst where a blow lands."""
    camada = fig.efeito(c)
    for angulo in range(-70, 71, 35):
        a = math.radians(angulo)
        camada.linha(x + 2 * math.cos(a), y + 2 * math.sin(a), x + raio * math.cos(a), y + raio * math.sin(a))
    return camada


def poeira(fig, x, y, largura, c, altura=3):
    """Dust and pebbles thrown up from the ground."""
    camada = fig.efeito(c)
    for i in range(0, largura, 3):
        h = altura - abs(i - largura // 2) * altura // max(1, largura // 2)
        camada.ret(x + i, y - max(0, h), x + i + 1, y)
    return camada


def espada(fig, mao, angulo, comprimento, lamina, guarda, cabo, largura=3):
    """A straight blade with a crossguard and a grip, held at `mao`, pointing at `angulo`."""
    mx, my = mao
    fig.parte(cabo, False).poligono(girar(mx, my, angulo, [(-4, -1), (1, -1), (1, 1), (-4, 1)]))
    meia = largura / 2
    fig.parte(lamina).poligono(
        girar(mx, my, angulo, [(2, -meia), (comprimento - 2, -meia), (comprimento + 1, 0), (comprimento - 2, meia), (2, meia)])
    )
    fig.parte(guarda, False).poligono(girar(mx, my, angulo, [(1, -3.5), (2.6, -3.5), (2.6, 3.5), (1, 3.5)]))


def braco(fig, ombro, mao, manga, luva, espessura=4):
    fig.parte(manga).linha(ombro[0], ombro[1], mao[0], mao[1], espessura)
    fig.parte(luva).elipse(mao[0], mao[1], 1.8, 1.8)


def arco_e_flecha(fig, mao, puxada, madeira, corda, flecha, ponta, solta=None):
    """A bow held upright at `mao`; `puxada` is how far the string is drawn back (0 at rest);
    `solta` is where a loosed arrow flies (its tip)."""
    mx, my = mao
    arco_ = fig.parte(madeira)
    for i in range(-11, 12):
        curva = 3.5 * (1 - (i / 11) ** 2)
        arco_.ponto(mx + curva, my + i)
        arco_.ponto(mx + curva + 1, my + i)
    topo, base = (mx, my - 11), (mx, my + 11)
    fundo = (mx - puxada, my)
    c = fig.efeito(corda)
    c.linha(topo[0], topo[1], fundo[0], fundo[1])
    c.linha(fundo[0], fundo[1], base[0], base[1])
    if puxada > 0 and solta is None:
        fig.parte(flecha, False).linha(fundo[0], my, mx + 9, my, 1)
        fig.parte(ponta, False).poligono([(mx + 9, my - 2), (mx + 13, my), (mx + 9, my + 2)])
        fig.efeito(clarear(flecha, 0.5)).ponto(fundo[0], my - 1).ponto(fundo[0] + 1, my - 1)
    if solta is not None:
        sx, sy = solta
        fig.parte(flecha, False).linha(sx - 12, sy, sx - 4, sy, 1)
        fig.parte(ponta, False).poligono([(sx - 4, sy - 2), (sx, sy), (sx - 4, sy + 2)])
        fig.efeito(clarear(flecha, 0.6)).linha(sx - 18, sy, sx - 14, sy).ponto(sx - 22, sy)


def pernas(fig, x, topo, chao, calca, bota, abertura=5, largura=4):
    """Two legs from `topo` to the ground at `chao`, the front one at x + abertura."""
    for dx in (0, abertura):
        fig.parte(calca).ret(x + dx, topo, x + dx + largura - 1, chao - 3)
        fig.parte(bota).ret(x + dx, chao - 2, x + dx + largura, chao)
