"""Cycles: the textbook refrigerator's answer, the same cycle props cycle
prints for the same options, and the leg named when a state does not
exist."""

import json
import math

import pytest

import thermotables as tt


def _props_args(kind, fluid=None, units="SI", gas=None, **options):
    """props cycle's arguments for the keywords of cycle()."""
    args = ["cycle", kind, "--units", units, "--format", "json"]
    if fluid is not None:
        args += ["--fluid", fluid]
    if gas is not None:
        args += ["--gas", gas]
    for name, value in options.items():
        args += ["--" + name.replace("_", "-"), str(value)]
    return args


def test_the_textbook_refrigerator_gives_its_cop():
    # An ideal R-134a refrigerator between 0.14 and 0.8 MPa; the textbook's
    # COP is 3.97.
    c = tt.cycle("vcr", fluid="R134a", evaporator_P=0.14, condenser_P=0.8, mass_flow=0.05)
    assert round(c.results["COP_cooling"], 2) == 3.97
    assert c.result_units["capacity"] == "kW" and c.result_units["COP_cooling"] == ""
    assert c.meanings["COP_cooling"] == "coefficient of performance as a refrigerator"
    assert (c.kind, c.fluid, c.units, c.labels) == ("vcr", "R134a", "SI", ["1", "2", "3", "4"])
    # Each state is the row the table gives for it, labelled; the label
    # names the state and is no part of it.
    first = c.states[0]
    assert first == tt.state("R134a", P=0.14, x=1) and first.label == "1"
    assert first.phase is tt.Phase.SATURATED_VAPOUR and tt.state("R134a", P=0.14, x=1).label is None
    assert c.states[2] == tt.state("R134a", P=0.8, x=0)


# Every cycle and fluid kind, values as numbers and as texts with units.
_CASES = [
    dict(kind="vcr", fluid="R134a", evaporator_P=0.14, condenser_P=0.8, mass_flow=0.05),
    dict(kind="vcr", fluid="R-134a", evaporator_P="140kPa", condenser_P="8bar", mass_flow="180kg/h"),
    dict(kind="vcr", units="English", evaporator_T=0, condenser_T=100, superheat="5K", subcooling=4,
         compressor_efficiency="80%", exchanger_effectiveness=0.5, capacity="1ton"),
    dict(kind="vcr", fluid="CO2", evaporator_T=-5, gas_cooler_P=10, gas_cooler_T=35, capacity=10),
    dict(kind="rankine", boiler_P=3, turbine_inlet_T=350, condenser_P="75kPa"),
    dict(kind="rankine", boiler_P=15, turbine_inlet_T=600, reheat_P=4, reheat_T=600, heater_P=1.2,
         condenser_T=45.8, pump_efficiency=0.9, turbine_efficiency="85%", mass_flow=100),
    dict(kind="brayton", inlet_T=300, inlet_P="100kPa", pressure_ratio=8, turbine_inlet_T=1300),
    dict(kind="brayton", fluid="Gas", gas="N2", units="English", inlet_T=540, inlet_P=14.7, pressure_ratio=10,
         turbine_inlet_T="1400K", compressor_efficiency=0.85, turbine_efficiency=0.9,
         regenerator_effectiveness=0.8, mass_flow="10lbm/s"),
    dict(kind="brayton", fluid="DryAir", inlet_T="300K", inlet_P=0.1, pressure_ratio=8, turbine_inlet_T="1300K"),
]


@pytest.mark.parametrize("case", _CASES, ids=lambda c: f"{c['kind']}-{c.get('fluid', '')}-{c.get('units', 'SI')}")
def test_a_cycle_is_what_props_cycle_prints(props, case):
    case = dict(case)
    kind = case.pop("kind")
    c = tt.cycle(kind, **case)
    want = json.loads(props(*_props_args(kind, **case)))
    assert want["valid"]
    assert (c.fluid, c.units) == (want["fluid"], want["unitSystem"])
    assert c.labels == [s["state"] for s in want["states"]]
    for st, w in zip(c.states, want["states"]):
        assert st.phase_words == w["phase"]
        assert {n: t.strip() for n, t in st.texts.items()} == w["texts"]
        assert st.unit_labels == want["units"]
        for name, value in w["values"].items():
            assert (math.isnan(st[name]) if value is None else st[name] == value), (st.label, name)
    assert c.results == {n: r["value"] for n, r in want["results"].items()}
    assert list(c.results) == list(want["results"])
    assert c.result_units == {n: r["unit"] for n, r in want["results"].items()}
    assert c.meanings == {n: r["meaning"] for n, r in want["results"].items()}


@pytest.mark.parametrize("case, leg, found", [
    # The evaporator above the condenser: an input that makes no cycle.
    (dict(kind="vcr", evaporator_T=40, condenser_T=10), "the evaporator", 0),
    # A turbine inlet beyond the table: the states before it are kept.
    (dict(kind="rankine", boiler_P=3, turbine_inlet_T=2500, condenser_P=0.075), "state 3, turbine inlet", 2),
    (dict(kind="brayton", inlet_T=300, inlet_P=0.1, pressure_ratio=8, turbine_inlet_T=5000), "the turbine inlet", 2),
])
def test_a_state_that_does_not_exist_names_its_leg(props, case, leg, found):
    case = dict(case)
    kind = case.pop("kind")
    with pytest.raises(tt.InvalidState) as e:
        tt.cycle(kind, **case)
    want = json.loads(props(*_props_args(kind, **case)))
    assert not want["valid"] and want["leg"] == leg
    assert (e.value.leg, e.value.reason) == (want["leg"], want["reason"])
    assert str(e.value) == f"{want['leg']}: {want['reason']}"
    assert [s.label for s in e.value.states] == [s["state"] for s in want["states"]][:found]
    assert isinstance(e.value, ValueError)


@pytest.mark.parametrize("kind, options, error, words", [
    ("otto", {}, ValueError, "the cycles are vcr, rankine, brayton"),
    ("vcr", dict(evaporator_T=-10, condenser_T=40, turbine_T=300), ValueError,
     "its options are evaporator_T, evaporator_P, condenser_T"),
    ("rankine", dict(boiler_P=3, turbine_inlet_T=350), ValueError, "give condenser_P or condenser_T"),
    ("vcr", dict(evaporator_T=-10, evaporator_P=0.2, condenser_T=40), ValueError,
     "give evaporator_T or evaporator_P, not both"),
    ("vcr", dict(evaporator_T="-10psia", condenser_T=40), ValueError, "evaporator_T: "),
    ("vcr", dict(evaporator_T=-10, condenser_T=40, mass_flow="3kW"), ValueError, "mass_flow: the unit 'kW'"),
    ("vcr", dict(fluid="Kryptonite", evaporator_T=-10, condenser_T=40), ValueError, "fluid: unknown substance"),
    ("vcr", dict(fluid="Gas", evaporator_T=-10, condenser_T=40), ValueError, "an ideal gas does not condense"),
    ("vcr", dict(units="SI-base", evaporator_T=-10, condenser_T=40), ValueError, "SI or English"),
    ("vcr", dict(evaporator_T=[-10, 0], condenser_T=40), TypeError, "a number or a text"),
])
def test_a_request_that_cannot_be_taken_says_why(kind, options, error, words):
    with pytest.raises(error) as e:
        tt.cycle(kind, **options)
    assert words in str(e.value) and not isinstance(e.value, tt.InvalidState)


def test_a_cycle_is_immutable_and_shows_its_two_tables():
    c = tt.cycle("brayton", inlet_T=300, inlet_P=0.1, pressure_ratio=8, turbine_inlet_T=1300,
                 regenerator_effectiveness=None)
    with pytest.raises(AttributeError):
        c.kind = "vcr"
    c.results["efficiency"] = 1
    c.states.clear()
    assert c.results["efficiency"] < 1 and len(c.states) == 4
    text, page = repr(c), c._repr_html_()
    for shown in (text, page):
        assert "back_work_ratio" in shown and "compressor exit pressure" in shown and "1300.0" in shown
    assert page.count("<table>") == 2 and "Brayton cycle of Gas (Air)" in page
