"""The properties beyond the columns: a state's attributes (None where it
has none, with why), the arrays of many states, and props' numbers for the
same state."""

import json
import math

import numpy as np
import pytest

import thermotables as tt


def test_a_states_further_properties_are_props_numbers(props):
    s = tt.state("R32", T=20, P=1)
    line = json.loads(props("R32", "T=20", "P=1", "--properties", "all", "--format", "json"))
    for name in ("rho", "cv", "cp", "gamma", "w", "muJT", "kappa", "beta"):
        assert getattr(s, name) == line["values"][name], name
    assert s.rho * s.v == pytest.approx(1, rel=1e-12)
    assert s.mu is None and s.Pr is None and s.absent["mu"] == line["absent"]["mu"]
    assert s.further_units["rho"] == "kg/m3" and s.further_units["gamma"] == "-"
    # Not among the mapping's columns: dict(s) is what it was.
    assert list(s) == ["T", "P", "v", "u", "h", "s", "x"] and "rho" in dir(s)
    english = tt.state("R32", T=68, P=145.03773773020923, units="English")
    assert english.rho == pytest.approx(s.rho / 16.018463373960138, rel=1e-6)
    assert english.further_units["rho"] == "lbm/ft3"


def test_a_mixture_has_its_density_only_and_says_why():
    s = tt.state("R32", T=0, x=0.5)
    assert s.rho == pytest.approx(1 / s.v, rel=1e-12)
    assert s.cp is None and s.w is None
    assert s.absent["cp"] == "undefined for a liquid-vapour mixture"
    # Gas keeps its own cp and relative pressure Pr; the further ones are apart.
    g = tt.state("Gas", T=300)
    assert g.cp == pytest.approx(1.0048, abs=1e-4) and g.Pr == pytest.approx(1.386)
    assert g.cp_further == pytest.approx(g.cp, rel=1e-12) and g.Pr_further == pytest.approx(0.706, abs=1e-3)


def test_many_states_give_the_properties_asked_for():
    T = np.array([20.0, 0.0, 900.0])
    r = tt.states("R32", T=T, P=1, properties="rho,cp,mu", jobs=2)
    one = [tt.state("R32", T=t, P=1) for t in T[:2]]
    assert list(r["rho"][:2]) == [s.rho for s in one] and list(r["cp"][:2]) == [s.cp for s in one]
    assert all(math.isnan(v) for v in (r["rho"][2], r["mu"][0], r["mu"][1]))
    assert "w" not in r and "w" in tt.states("R32", T=T, P=1, properties="all")
    assert "rho" not in tt.states("R32", T=T, P=1)
    gas = tt.states("Gas", T=[300.0], properties=["cp", "Pr"])
    assert gas["cp"][0] == pytest.approx(1.0048, abs=1e-4) and gas["cp_further"][0] == pytest.approx(gas["cp"][0])
    with pytest.raises(ValueError, match="the properties are rho"):
        tt.states("R32", T=T, P=1, properties="rho,density")
