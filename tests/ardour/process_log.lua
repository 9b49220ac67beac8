ardour {
	["type"]    = "dsp",
	name        = "Jittle test process log",
	category    = "Utility",
	license     = "MIT",
	author      = "Jittle tests",
	description = [[Passes audio through and records every process call in its shared memory for the Jittle Ardour tests]]
}

-- A DSP script has no io library, so the calls go into the processor's shared memory, where the
-- session script (tests/ardour/session.lua) reads them: int 0 holds the number of calls recorded,
-- the calls follow from int 2 on, FIELDS ints each. The session script resets the count to start a
-- new log; recording stops when the memory is full rather than wrapping.
local FIELDS = 6
local CAPACITY = 30000

function dsp_ioconfig ()
	return { { audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
	self:shmem ():allocate (2 + FIELDS * CAPACITY)
	self:shmem ():clear ()
end

function dsp_run (ins, outs, n_samples)
	for c = 1, #outs do
		if ins[c] ~= outs[c] then
			ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples)
		end
	end

	local shm = self:shmem ()
	local n = shm:atomic_get_int (0)
	if n >= CAPACITY then
		return
	end

	-- What a DSP script can see of the transport: the session's position in samples, whether it
	-- rolls, and the tempo map at that position. Beats print as "beats:ticks" (1920 ticks a beat).
	-- A processor is handed this position plus its route's latency (0 in the tests' sessions).
	-- A bounce runs the track's processors while the transport stands still, so there only the
	-- lengths are the bounce's own.
	local pos = Session:transport_sample ()
	local map = Temporal.TempoMap.read ()
	local beats, ticks = map:quarters_at_sample (pos):str ():match ("^(-?%d+):(-?%d+)$")
	local qpm = map:tempo_at (Temporal.timepos_t (pos)):quarter_notes_per_minute ()

	local record = shm:to_int (2 + n * FIELDS):array ()
	record[1] = n_samples
	record[2] = pos
	record[3] = Session:transport_rolling () and 1 or 0
	record[4] = tonumber (beats) or 0
	record[5] = tonumber (ticks) or 0
	record[6] = math.floor (qpm * 1000 + 0.5)
	shm:atomic_set_int (0, n + 1)
end
