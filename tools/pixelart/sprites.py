#!/usr/bin/env python3
"""Draws the arena's ten sprite strips as PNG files: six frames of 48 x 48 pixels side by side
(the rest pose, then the attack), each pixel scaled to 4 x 4.

Usage: tools/pixelart/sprites.py assets/sprites/attak

Every fighter is built, frame by frame, from the parts and effects of figura.py. The party is
drawn facing right; enemies are the same kind of drawing mirrored to face left.
"""
import math
import os
import sys

from figura import (LADO, QUADROS, Figura, arco, arco_e_flecha, braco, brilhos, cor, cruz, escurecer,
                    espada, girar, impacto, pernas, poeira, rastros)
from icone import png

ESCALA = 4

# The party.

PELE = cor("#f1c08f")
PELE_ESCURA = cor("#c98d5c")
OLHO = cor("#1c1626")
ACO = cor("#b9c6d3")
ACO_ESCURO = cor("#6d7b8c")
OURO = cor("#f2c14e")
COURO = cor("#8a5a34")
COURO_ESCURO = cor("#5e3b22")


def guerreiro(q):
    """The hero: a knight in blue with a round shield and a long sword."""
    fig = Figura()
    inclina = [0, -1, 0, 2, 2, 1][q]
    x = 13 + inclina
    pernas(fig, 14 + inclina // 2, 36, 46, ACO_ESCURO, COURO_ESCURO, abertura=[6, 5, 6, 8, 8, 7][q])
    capa = fig.parte(cor("#c23b3b"))
    capa.poligono([(x + 1, 23), (x + 5, 23), (x + 1, 39), (x - 4, 41)])
    corpo = fig.parte(cor("#2f63c8"))
    corpo.ret(x + 1, 23, x + 12, 37)
    fig.parte(ACO).ret(x + 4, 24, x + 12, 32).detalhe_ret(x + 4, 28, x + 12, 28, ACO_ESCURO)
    fig.parte(COURO, False).ret(x + 1, 33, x + 12, 34).detalhe_ret(x + 7, 33, x + 8, 34, OURO)
    elmo = fig.parte(ACO)
    elmo.elipse(x + 7, 16, 6.2, 7)
    elmo.detalhe_ret(x + 9, 14, x + 13, 21, PELE)
    elmo.detalhe_ret(x + 9, 14, x + 13, 14, ACO_ESCURO)
    elmo.detalhe(x + 11, 17, OLHO).detalhe(x + 12, 17, OLHO)
    elmo.detalhe_ret(x + 12, 20, x + 13, 20, PELE_ESCURA)
    fig.parte(cor("#d94a3a")).poligono([(x + 7, 8), (x + 3, 7), (x - 3, 10), (x - 1, 12), (x + 4, 10)])
    fig.parte(ACO_ESCURO).ret(x + 6, 8, x + 8, 10)
    escudo = fig.parte(cor("#2a58b5"))
    escudo.elipse(x + 2, 30, 5.5, 7.5)
    escudo.detalhe_ret(x + 2, 24, x + 2, 36, OURO)
    escudo.detalhe_ret(x - 2, 29, x + 6, 29, OURO)
    ombro = (x + 10, 25)
    mao, angulo = [
        ((x + 15, 31), -62),
        ((x + 7, 18), -155),
        ((x + 13, 17), -80),
        ((x + 19, 28), 8),
        ((x + 18, 32), 48),
        ((x + 16, 31), -30),
    ][q]
    if q in (3, 4):
        espada(fig, mao, angulo, 17, cor("#eef3f8"), OURO, COURO)
        braco(fig, ombro, mao, cor("#2f63c8"), ACO)
    else:
        braco(fig, ombro, mao, cor("#2f63c8"), ACO)
        espada(fig, mao, angulo, 17, cor("#eef3f8"), OURO, COURO)
    if q == 2:
        arco(fig, x + 12, 27, 18, -110, -60, cor("#d8ecff"), 1)
    if q == 3:
        arco(fig, x + 12, 27, 19, -100, 25, cor("#ffffff"), 3)
        arco(fig, x + 12, 27, 16, -80, 10, cor("#9fd4ff"), 1)
    if q == 4:
        arco(fig, x + 12, 27, 19, -10, 40, cor("#cfe8ff"), 2)
        brilhos(fig, [(x + 30, 22)], cor("#fff6c8"), False)
    return fig


def curandeira(q):
    """The healer ally: a hooded woman in a white robe with a staff crowned by a green orb."""
    fig = Figura()
    x = 15
    verde = cor("#3fae6a")
    manto = fig.parte(cor("#ece4d2"))
    manto.poligono([(x + 2, 22), (x + 11, 22), (x + 14, 46), (x - 1, 46)])
    manto.detalhe_ret(x, 45, x + 13, 46, verde)
    manto.detalhe_ret(x + 6, 23, x + 7, 44, cor("#d6ccb6"))
    fig.parte(verde).ret(x + 2, 31, x + 11, 32)
    fig.parte(cor("#6b3f2a"), False).poligono([(x + 1, 12), (x - 3, 26), (x + 2, 24)])
    capuz = fig.parte(verde)
    capuz.elipse(x + 6, 15, 6.5, 7.5)
    capuz.detalhe_ret(x + 8, 12, x + 12, 19, PELE)
    capuz.detalhe(x + 10, 15, OLHO).detalhe(x + 11, 15, OLHO)
    capuz.detalhe_ret(x + 10, 18, x + 11, 18, cor("#d8766b"))
    capuz.detalhe_ret(x + 8, 12, x + 10, 12, cor("#6b3f2a"))
    erguido = [0, 5, 9, 9, 7, 2][q]
    inclina = [0, 0, 2, 3, 2, 1][q]
    mao = (x + 14 + inclina, 30 - erguido)
    topo = (mao[0] + inclina, mao[1] - 17)
    fig.parte(COURO).linha(mao[0] - inclina // 2, mao[1] + 13, topo[0], topo[1], 2)
    fig.parte(OURO, False).ret(topo[0] - 2, topo[1] + 1, topo[0] + 2, topo[1] + 2)
    orbe = cor("#7dffb0") if q in (2, 3, 4) else cor("#49d488")
    fig.parte(orbe).elipse(topo[0], topo[1] - 2, 2.6, 2.6)
    braco(fig, (x + 8, 24), mao, cor("#ece4d2"), PELE, 3)
    brilho = cor("#b8ffd2")
    if q == 1:
        brilhos(fig, [(topo[0], topo[1] - 7)], brilho, False)
    if q == 2:
        c = fig.efeito(cor("#b8ffd2"))
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.linha(topo[0] + 4 * math.cos(r), topo[1] - 2 + 4 * math.sin(r), topo[0] + 7 * math.cos(r), topo[1] - 2 + 7 * math.sin(r))
    if q == 3:
        cruz(fig, topo[0] + 9, topo[1] + 3, cor("#5ce08e"))
        cruz(fig, topo[0] - 8, topo[1] + 9, cor("#5ce08e"))
        brilhos(fig, [(topo[0] + 2, topo[1] - 9), (topo[0] + 14, topo[1] - 6)], brilho)
    if q == 4:
        cruz(fig, topo[0] + 10, topo[1] - 3, cor("#5ce08e"))
        cruz(fig, topo[0] - 8, topo[1] + 2, cor("#5ce08e"))
        brilhos(fig, [(topo[0] + 3, topo[1] - 12), (x, 18)], brilho, False)
    if q == 5:
        brilhos(fig, [(topo[0] + 8, topo[1] - 10)], brilho, False)
    return fig


def tank(q):
    """The tank recruit: a broad man in heavy armour behind a tall riveted shield."""
    fig = Figura()
    avanco = [0, -2, 2, 5, 4, 1][q]
    x = 9 + avanco
    metal = cor("#8796a8")
    pernas(fig, x + 4 - avanco // 2, 35, 46, cor("#4f5b6b"), COURO_ESCURO, abertura=[7, 6, 8, 10, 9, 7][q], largura=5)
    corpo = fig.parte(cor("#c0783a"))
    corpo.ret(x + 2, 21, x + 17, 36)
    fig.parte(metal).ret(x + 4, 21, x + 16, 30)
    fig.parte(metal).elipse(x + 4, 22, 4, 3.5)
    elmo = fig.parte(cor("#7a8799"))
    elmo.ret(x + 5, 8, x + 16, 20)
    elmo.detalhe_ret(x + 11, 13, x + 16, 14, OLHO)
    elmo.detalhe_ret(x + 10, 16, x + 16, 16, cor("#5a6676"))
    elmo.detalhe_ret(x + 8, 8, x + 10, 20, cor("#9aa8ba"))
    fig.parte(cor("#e0a030")).poligono([(x + 8, 8), (x + 10, 3), (x + 12, 8)])
    maca = (x + 13, 31)
    fig.parte(COURO).linha(maca[0], maca[1], maca[0] - 3, maca[1] - 9, 2)
    fig.parte(ACO_ESCURO).elipse(maca[0] - 4, maca[1] - 11, 2.5, 2.5)
    escudo = fig.parte(cor("#9fb0c4"))
    ex = x + 18
    escudo.ret(ex, 15, ex + 7, 43)
    escudo.detalhe_ret(ex, 15, ex + 7, 15, cor("#5a6676"))
    escudo.detalhe_ret(ex, 43, ex + 7, 43, cor("#5a6676"))
    escudo.detalhe_ret(ex + 2, 20, ex + 5, 37, cor("#2f63c8"))
    for ry in (17, 29, 41):
        escudo.detalhe(ex + 1, ry, cor("#e8eef5")).detalhe(ex + 6, ry, cor("#e8eef5"))
    escudo.detalhe_ret(ex + 3, 27, ex + 4, 29, OURO)
    if q == 2:
        rastros(fig, ex - 2, 29, 6, cor("#dfe8f2"), (-8, 0, 8))
    if q == 3:
        impacto(fig, ex + 10, 29, cor("#fff2b0"), 6)
        rastros(fig, ex - 3, 29, 8, cor("#dfe8f2"), (-10, 0, 10))
    if q == 4:
        impacto(fig, ex + 10, 29, cor("#ffd27a"), 4)
    return fig


def batedor(q):
    """The scout recruit: a slim figure in a slate hood and a red scarf, with two daggers."""
    fig = Figura()
    avanco = [0, -2, 3, 6, 5, 1][q]
    agacha = [0, 2, 1, 0, 0, 0][q]
    x = 13 + avanco
    y = agacha
    ardosia = cor("#4a5a80")
    pernas(fig, x + 1 - avanco // 3, 35 + y, 46, cor("#3a3f52"), COURO_ESCURO, abertura=[5, 4, 8, 10, 9, 6][q], largura=3)
    fig.parte(cor("#2f3a58")).poligono([(x + 1, 21 + y), (x + 5, 21 + y), (x - 1, 38), (x - 5, 36)])
    corpo = fig.parte(cor("#7a5634"))
    corpo.ret(x + 1, 22 + y, x + 9, 35 + y)
    corpo.detalhe_ret(x + 1, 30 + y, x + 9, 30 + y, COURO_ESCURO)
    corpo.detalhe(x + 5, 30 + y, ACO)
    capuz = fig.parte(ardosia)
    capuz.poligono([(x + 4, 8 + y), (x + 11, 14 + y), (x + 10, 22 + y), (x + 1, 22 + y), (x, 13 + y)])
    capuz.detalhe_ret(x + 7, 14 + y, x + 10, 19 + y, PELE)
    capuz.detalhe(x + 9, 16 + y, OLHO)
    capuz.detalhe_ret(x + 6, 18 + y, x + 11, 21 + y, cor("#c8443a"))
    fig.parte(cor("#c8443a"), False).poligono([(x + 2, 20 + y), (x - 3, 23 + y + q % 2), (x + 2, 22 + y)])
    faca = cor("#e6edf4")
    tras, frente = [
        (((x + 3, 31), -120), ((x + 12, 29), -40)),
        (((x + 1, 30), -140), ((x + 8, 28), -150)),
        (((x + 4, 30), -110), ((x + 16, 27), -5)),
        (((x + 12, 27), 0), ((x + 17, 30), 5)),
        (((x + 14, 29), 10), ((x + 15, 31), 30)),
        (((x + 4, 31), -110), ((x + 13, 29), -30)),
    ][q]
    for mao, angulo in (tras, frente):
        braco(fig, (x + 6, 24 + y), mao, cor("#7a5634"), PELE, 3)
        espada(fig, mao, angulo, 8, faca, cor("#9a9a9a"), COURO_ESCURO, 2)
    if q == 2:
        rastros(fig, x - 2, 27, 6, cor("#dde6ff"), (-4, 4))
    if q == 3:
        impacto(fig, x + 27, 28, cor("#ffffff"), 5)
        rastros(fig, x - 1, 28, 8, cor("#dde6ff"), (-5, 0, 5))
    if q == 4:
        impacto(fig, x + 25, 31, cor("#fff2b0"), 4)
    return fig


def arqueiro(q):
    """The archer recruit: a red tunic, a feathered cap, a long bow and a quiver."""
    fig = Figura()
    x = 12
    vermelho = cor("#b8483a")
    pernas(fig, x + 2, 35, 46, cor("#5a4a3a"), COURO_ESCURO, abertura=[5, 6, 6, 6, 6, 5][q])
    fig.parte(COURO).poligono([(x + 1, 21), (x + 4, 20), (x - 1, 33), (x - 3, 32)])
    fig.parte(cor("#e8e2d0"), False).ret(x - 1, 17, x, 20).ret(x + 1, 16, x + 2, 19)
    corpo = fig.parte(vermelho)
    corpo.ret(x + 1, 22, x + 10, 36)
    corpo.detalhe_ret(x + 1, 31, x + 10, 31, COURO_ESCURO)
    corpo.detalhe(x + 6, 31, OURO)
    cabeca = fig.parte(PELE)
    cabeca.elipse(x + 6, 16, 4.5, 5)
    cabeca.detalhe(x + 8, 16, OLHO)
    cabeca.detalhe_ret(x + 2, 13, x + 4, 19, cor("#c08a3a"))
    chapeu = fig.parte(cor("#3f7a4a"))
    chapeu.poligono([(x + 1, 13), (x + 6, 8), (x + 12, 12), (x + 11, 13)])
    fig.parte(cor("#f0d050"), False).linha(x + 3, 11, x - 3, 6, 1)
    puxada = [0, 4, 7, 0, 0, 1][q]
    mao = (x + 18, 27)
    solta = {3: (x + 36, 27), 4: (46, 27)}.get(q)
    braco(fig, (x + 8, 24), (mao[0] - puxada - 1, 27) if puxada else (x + 12, 30), vermelho, PELE, 3)
    braco(fig, (x + 8, 24), mao, vermelho, PELE, 3)
    arco_e_flecha(fig, mao, puxada, cor("#8a5a2a"), cor("#f2eee0"), cor("#d9b98a"), ACO, solta)
    if q == 3:
        rastros(fig, x + 23, 27, 5, cor("#ffffff"), (-3, 3))
    return fig


# The enemies (drawn facing right, mirrored to face left).

GOBLIN = cor("#63b84a")
GOBLIN_ESCURO = cor("#3f8a36")
OLHO_GOBLIN = cor("#ffe04a")


def cabeca_goblin(fig, x, y, capuz=None, elmo=None):
    """A big goblin head with long ears and yellow eyes; its nose points right from (x, y)."""
    orelhas = fig.parte(GOBLIN)
    orelhas.poligono([(x - 4, y - 1), (x - 13, y - 6), (x - 6, y + 2)])
    orelhas.poligono([(x + 3, y - 3), (x + 7, y - 12), (x + 6, y - 2)])
    cabeca = fig.parte(GOBLIN)
    cabeca.elipse(x, y, 6, 5.5)
    cabeca.poligono([(x + 5, y - 1), (x + 9, y + 1), (x + 5, y + 2)])
    cabeca.detalhe_ret(x + 1, y - 1, x + 3, y - 1, OLHO_GOBLIN)
    cabeca.detalhe(x + 3, y - 1, OLHO)
    cabeca.detalhe_ret(x + 1, y - 2, x + 4, y - 2, GOBLIN_ESCURO)
    cabeca.detalhe_ret(x + 1, y + 3, x + 5, y + 3, cor("#2a1a1a"))
    cabeca.detalhe(x + 2, y + 3, cor("#f4f0dc")).detalhe(x + 4, y + 3, cor("#f4f0dc"))
    if capuz:
        c = fig.parte(capuz)
        c.poligono([(x - 7, y + 3), (x - 6, y - 5), (x, y - 8), (x + 5, y - 5), (x + 2, y - 3), (x - 3, y - 2), (x - 4, y + 4)])
    if elmo:
        e = fig.parte(elmo)
        e.elipse(x, y - 3, 6.5, 4)
        e.detalhe_ret(x - 6, y - 1, x + 6, y - 1, escurecer(elmo, 0.35))
        fig.parte(cor("#efe6cf")).poligono([(x - 5, y - 5), (x - 9, y - 12), (x - 3, y - 7)])
        fig.parte(cor("#efe6cf")).poligono([(x + 3, y - 6), (x + 4, y - 13), (x + 6, y - 5)])


def corpo_goblin(fig, x, y, roupa, altura=10, largura=9, agacha=0, passo=4):
    """A stooped goblin body whose shoulders are at (x, y), on short bent legs."""
    chao = 46
    for dx in (0, passo):
        fig.parte(GOBLIN_ESCURO).ret(x + dx, y + altura - 1, x + dx + 2, chao - 1)
        fig.parte(GOBLIN).ret(x + dx - 1 + (1 if dx else 0), chao - 1, x + dx + 3, chao)
    corpo = fig.parte(roupa)
    corpo.poligono([(x - 1, y), (x + largura, y + 1), (x + largura - 1, y + altura + agacha), (x, y + altura + agacha)])
    return corpo


def goblin_batedor(q):
    """A small goblin scout with a rusty dagger."""
    fig = Figura()
    salto = [0, 3, -4, -1, 0, 0][q]
    avanco = [0, -2, 3, 7, 6, 2][q]
    x = 14 + avanco
    y = 29 + salto
    corpo = corpo_goblin(fig, x, y, cor("#8a6a44"), altura=9, largura=9)
    corpo.detalhe_ret(x, y + 6, x + 8, y + 6, COURO_ESCURO)
    cabeca_goblin(fig, x + 5, y - 6)
    mao, angulo = [
        ((x + 11, y + 5), -50),
        ((x + 4, y - 1), -150),
        ((x + 12, y - 2), -60),
        ((x + 16, y + 3), 5),
        ((x + 15, y + 6), 35),
        ((x + 12, y + 5), -40),
    ][q]
    braco(fig, (x + 6, y + 2), mao, GOBLIN, GOBLIN, 3)
    espada(fig, mao, angulo, 9, cor("#c9b8a0"), cor("#6d5d4d"), COURO_ESCURO, 2)
    if q == 3:
        arco(fig, x + 6, y + 2, 15, -70, 25, cor("#ffffff"), 2)
    if q == 4:
        impacto(fig, x + 27, y + 7, cor("#fff2b0"), 4)
    return fig


def goblin_guerreiro(q):
    """A goblin warrior: horned helmet, shoulder plate and a heavy axe swung overhead."""
    fig = Figura()
    avanco = [0, -1, 2, 5, 5, 1][q]
    x = 14 + avanco
    y = 25
    corpo = corpo_goblin(fig, x, y, cor("#7a3c2c"), altura=12, largura=11, passo=5)
    corpo.detalhe_ret(x, y + 8, x + 10, y + 9, COURO_ESCURO)
    corpo.detalhe(x + 5, y + 8, cor("#c0c0c0"))
    cabeca_goblin(fig, x + 6, y - 6, elmo=cor("#8a8f98"))
    fig.parte(cor("#9aa0a8")).elipse(x + 2, y + 1, 3.5, 3)
    mao, angulo = [
        ((x + 13, y + 6), -75),
        ((x + 5, y - 6), -160),
        ((x + 11, y - 8), -95),
        ((x + 18, y + 3), 25),
        ((x + 17, y + 8), 65),
        ((x + 13, y + 6), -55),
    ][q]
    mx, my = mao
    fig.parte(COURO).poligono(girar(mx, my, angulo, [(-3, -1), (14, -1), (14, 1), (-3, 1)]))
    lamina = fig.parte(cor("#d4dbe3"))
    lamina.poligono(girar(mx, my, angulo, [(9, 0), (10, -5), (15, -6), (14, 0)]))
    lamina.poligono(girar(mx, my, angulo, [(9, 0), (14, 0), (15, 6), (10, 5)]))
    braco(fig, (x + 8, y + 2), mao, GOBLIN, GOBLIN, 4)
    if q == 2:
        arco(fig, x + 8, y + 2, 17, -150, -100, cor("#e8e8f0"), 1)
    if q == 3:
        arco(fig, x + 8, y + 2, 18, -110, 35, cor("#ffffff"), 3)
        arco(fig, x + 8, y + 2, 15, -90, 25, cor("#ffb0a0"), 1)
    if q == 4:
        poeira(fig, x + 18, 46, 12, cor("#c8b89a"), 4)
        impacto(fig, x + 26, 40, cor("#fff2b0"), 5)
    return fig


def goblin_arqueiro(q):
    """A hooded goblin archer with a short bow."""
    fig = Figura()
    x = 14
    y = 28
    capa = cor("#9c2f3a")
    corpo = corpo_goblin(fig, x, y, capa, altura=10, largura=9)
    corpo.detalhe_ret(x, y + 7, x + 8, y + 7, COURO_ESCURO)
    fig.parte(COURO_ESCURO).ret(x - 3, y - 2, x - 1, y + 7)
    fig.parte(cor("#e8e2d0"), False).ret(x - 3, y - 4, x - 3, y - 3).ret(x - 1, y - 5, x - 1, y - 3)
    cabeca_goblin(fig, x + 5, y - 6, capuz=escurecer(capa, 0.15))
    puxada = [0, 3, 6, 0, 0, 1][q]
    mao = (x + 16, y + 2)
    solta = {3: (x + 32, y + 2), 4: (46, y + 2)}.get(q)
    braco(fig, (x + 5, y + 2), (mao[0] - puxada - 1, y + 2) if puxada else (x + 10, y + 6), GOBLIN, GOBLIN, 3)
    braco(fig, (x + 5, y + 2), mao, GOBLIN, GOBLIN, 3)
    arco_e_flecha(fig, mao, puxada, cor("#6a4428"), cor("#e8e0c8"), cor("#c9a978"), cor("#b0b8c0"), solta)
    if q == 3:
        rastros(fig, x + 20, y + 2, 5, cor("#ffffff"), (-3, 3))
    return fig


def goblin_curandeiro(q):
    """A goblin shaman: purple robe, bone mask and feathers, a staff with a skull and a violet orb."""
    fig = Figura()
    x = 13
    y = 27
    roxo = cor("#7a4ab8")
    manto = fig.parte(roxo)
    manto.poligono([(x - 1, y), (x + 10, y), (x + 13, 46), (x - 3, 46)])
    manto.detalhe_ret(x - 2, 45, x + 12, 46, cor("#f0c040"))
    manto.detalhe_ret(x + 4, y + 1, x + 5, 44, escurecer(roxo, 0.2))
    fig.parte(cor("#e8d8b0"), False).ret(x + 1, y + 4, x + 8, y + 5)
    for i, pena in enumerate((cor("#e04a3a"), cor("#f0c040"), cor("#3fb0d8"))):
        fig.parte(pena, False).poligono([(x + 2 + 3 * i, y - 10), (x + 1 + 3 * i, y - 18 + i), (x + 3 + 3 * i, y - 17 + i)])
    cabeca_goblin(fig, x + 5, y - 6)
    fig.parte(cor("#efe6cf")).ret(x + 4, y - 9, x + 11, y - 6).detalhe(x + 8, y - 8, OLHO).detalhe(x + 10, y - 8, OLHO)
    erguido = [0, 5, 9, 9, 6, 2][q]
    mao = (x + 13, y + 4 - erguido)
    topo = (mao[0] + 1, mao[1] - 12)
    fig.parte(COURO).linha(mao[0], mao[1] + 10, topo[0], topo[1], 2)
    cranio = fig.parte(cor("#efe6cf"))
    cranio.elipse(topo[0], topo[1] - 1, 2.5, 2.2)
    cranio.detalhe(topo[0] + 1, topo[1] - 1, OLHO)
    orbe = cor("#d08cff") if q in (2, 3, 4) else cor("#a060e0")
    fig.parte(orbe).elipse(topo[0], topo[1] - 6, 2.2, 2.2)
    braco(fig, (x + 6, y + 2), mao, roxo, GOBLIN, 3)
    violeta = cor("#e6b8ff")
    if q == 1:
        brilhos(fig, [(topo[0], topo[1] - 11)], violeta, False)
    if q == 2:
        c = fig.efeito(violeta)
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.linha(topo[0] + 4 * math.cos(r), topo[1] - 6 + 4 * math.sin(r), topo[0] + 7 * math.cos(r), topo[1] - 6 + 7 * math.sin(r))
    if q == 3:
        cruz(fig, topo[0] + 9, topo[1] - 2, cor("#b86cf0"))
        brilhos(fig, [(topo[0] + 2, topo[1] - 13), (topo[0] + 14, topo[1] - 10), (topo[0] - 7, topo[1] - 3)], violeta)
    if q == 4:
        cruz(fig, topo[0] + 11, topo[1] - 8, cor("#b86cf0"))
        brilhos(fig, [(topo[0] + 4, topo[1] - 15)], violeta, False)
    if q == 5:
        brilhos(fig, [(topo[0] + 8, topo[1] - 14)], violeta, False)
    return fig


def golem(q):
    """A stone golem: a hulking body of blocks with moss, glowing eyes and a rune; it slams down."""
    fig = Figura()
    pedra = cor("#8e877a")
    escura = cor("#6a6358")
    brilho = cor("#ffb347")
    inclina = [0, -1, 0, 3, 3, 1][q]
    x = 8 + inclina
    for dx in (3, 14):
        fig.parte(escura).ret(x + dx - inclina, 37, x + dx + 6 - inclina, 46)
    corpo = fig.parte(pedra)
    corpo.poligono([(x, 18), (x + 24, 16), (x + 26, 38), (x + 1, 39)])
    corpo.detalhe_ret(x + 4, 25, x + 9, 25, escura)
    corpo.detalhe_ret(x + 17, 31, x + 22, 31, escura)
    corpo.detalhe_ret(x + 9, 33, x + 9, 37, escura)
    corpo.detalhe_ret(x + 12, 23, x + 17, 27, brilho)
    corpo.detalhe_ret(x + 14, 21, x + 15, 29, brilho)
    corpo.detalhe_ret(x + 14, 24, x + 15, 26, cor("#fff0c0"))
    musgo = fig.parte(cor("#5a9a3a"))
    musgo.poligono([(x, 18), (x + 24, 16), (x + 23, 20), (x + 15, 21), (x + 8, 20), (x + 1, 22)])
    cabeca = fig.parte(pedra)
    cabeca.ret(x + 12, 8, x + 23, 17)
    cabeca.detalhe_ret(x + 17, 11, x + 22, 12, brilho)
    cabeca.detalhe(x + 21, 11, cor("#fff0c0"))
    cabeca.detalhe_ret(x + 12, 15, x + 23, 15, escura)
    fig.parte(cor("#5a9a3a")).ret(x + 12, 7, x + 18, 8)
    fig.parte(escura).elipse(x + 3, 26, 5, 7)
    ombro = (x + 20, 21)
    punho = [
        (x + 27, 33),
        (x + 22, 6),
        (x + 28, 8),
        (x + 34, 38),
        (x + 33, 40),
        (x + 29, 34),
    ][q]
    fig.parte(pedra).linha(ombro[0], ombro[1], punho[0], punho[1], 8)
    mao = fig.parte(escura)
    mao.elipse(punho[0], punho[1], 5, 4.5)
    mao.detalhe_ret(punho[0] - 1, punho[1] - 1, punho[0] + 1, punho[1] - 1, pedra)
    if q == 2:
        rastros(fig, punho[0] + 6, punho[1] + 2, 1, cor("#e0d8c8"), (-4, 0, 4))
    if q == 3:
        poeira(fig, x + 24, 46, 22, cor("#c8b89a"), 6)
        impacto(fig, punho[0] + 6, punho[1] + 2, cor("#fff2b0"), 7)
        fig.efeito(cor("#a89a84")).ret(x + 40, 35, x + 41, 36).ret(x + 20, 38, x + 21, 39).ret(x + 44, 40, x + 45, 41)
    if q == 4:
        poeira(fig, x + 26, 46, 18, cor("#b0a48c"), 4)
        fig.efeito(cor("#a89a84")).ret(x + 42, 31, x + 43, 32).ret(x + 19, 33, x + 20, 34)
    return fig


FIGURAS = {
    "guerreiro": (guerreiro, False),
    "healer": (curandeira, False),
    "tank": (tank, False),
    "batedor": (batedor, False),
    "arqueiro": (arqueiro, False),
    "batedor_inimigo": (goblin_batedor, True),
    "guerreiro_inimigo": (goblin_guerreiro, True),
    "arqueiro_inimigo": (goblin_arqueiro, True),
    "healer_inimigo": (goblin_curandeiro, True),
    "tank_inimigo": (golem, True),
}


def strip(desenhar, espelhar):
    linhas = []
    quadros = [desenhar(q).pixels(espelhar) for q in range(QUADROS)]
    for y in range(LADO):
        linha = []
        for grade in quadros:
            for c in grade[y]:
                linha.extend((c or (0, 0, 0, 0)) * ESCALA)
        linhas.extend([linha] * ESCALA)
    return png(LADO * ESCALA * QUADROS, LADO * ESCALA, linhas)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pasta = sys.argv[1]
    os.makedirs(pasta, exist_ok=True)
    for nome, (desenhar, espelhar) in FIGURAS.items():
        with open(os.path.join(pasta, nome + ".png"), "wb") as f:
            f.write(strip(desenhar, espelhar))


if __name__ == "__main__":
    main()
