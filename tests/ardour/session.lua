-- One Ardour session for the Jittle tests, run by ardour7-lua after a prelude that defines the
-- table `job` (written by tests/ardour/ArdourSession.cpp). At the job's buffer size it builds a
-- 48 kHz session with one stereo track holding the input as a region at sample 0, inserts Jittle
-- (and the process-call log before it), sets controls, tempo and automation, then runs each pass:
-- export of the session range from the master bus, bounce of the track through its plug-ins, the
-- log of the process calls meanwhile. With job.reopen it saves, closes and reopens the session,
-- reads the controls back as Ardour shows them and runs the reopened passes. Every file it makes
-- goes into job.out, "finished" last; any failure raises a Lua error, which ardour7-lua turns into
-- exit code 1.

local function say (...)
	print (...)
	io.stdout:flush ()
end

local function read_file (path)
	local f = assert (io.open (path, "rb"))
	local data = f:read ("a")
	f:close ()
	return data
end

local function write_file (path, data)
	local f = assert (io.open (path, "wb"))
	f:write (data)
	f:close ()
end

local function out_path (name)
	return job.out .. "/" .. name
end

local function session_file ()
	return job.session .. "/" .. job.name .. ".ardour"
end

-- The session ---------------------------------------------------------------------------------

-- The exporters of the open session (see export_master).
local exporters = {}

-- Closes the session once nothing in Lua refers to its objects any more: a route, region or
-- exporter that the garbage collector frees after the session is gone takes the program down with it.
local function close ()
	exporters = {}
	collectgarbage ()
	collectgarbage ()
	close_session ()
end

-- Ardour 7.3's Lua bindings have no file import outside the editor's window, and no call that sets
-- the session range. So the track's region is made by bouncing the empty track for the input's
-- length (which writes one float WAV per channel into the session and gives a whole-file region),
-- and its sources are replaced by the input's channels while the session is closed. A range marker
-- over the region becomes the session range by changing its flags in the saved session file.

-- Makes the track and its region; returns the paths of the region's sources.
local function make_track_and_region ()
	local track = Session:new_audio_track (2, 2, nil, 1, "Jittle", ARDOUR.PresentationInfo.max_order,
		ARDOUR.TrackMode.Normal, true):front ()
	local region = track:bounce_range (0, job.input.length, ARDOUR.InterThreadInfo (), track:main_outs (), false, "input")
	if region:isnil () then
		error ("bouncing the empty track failed")
	end
	-- A region fades in and out over 64 samples by default, which would change the input's ends.
	local audio_region = region:to_audioregion ()
	audio_region:set_fade_in_active (false)
	audio_region:set_fade_out_active (false)
	track:playlist ():add_region (region, Temporal.timepos_t (0), 1, false, 0, 0, false)

	local sources = {}
	for source in audio_region:master_sources ():iter () do
		table.insert (sources, source:to_filesource ():path ())
	end
	if #sources ~= #job.input.channels then
		error (string.format ("the region has %d sources, the input %d channels", #sources, #job.input.channels))
	end

	Session:locations ():add_range (Temporal.timepos_t (0), Temporal.timepos_t (job.input.length))
	return sources
end

-- One buffer size for the whole run, set before the engine first starts: changing it while Ardour
-- 7.3 runs (with a session open or between sessions) made its exporter and disk reader corrupt
-- memory in about half the runs.
local function start_backend ()
	AudioEngine:set_backend ("None (Dummy)", "", "")
	if AudioEngine:set_buffer_size (job.buffer) ~= 0 then
		error ("the backend refused buffer size " .. job.buffer)
	end
end

local function build_session ()
	start_backend ()
	if create_session (job.session, job.name, job.rate) == nil then
		error ("create_session failed for " .. job.session)
	end
	local sources = make_track_and_region ()
	Session:save_state ("", false, false, false, false, false)
	close ()

	local xml = read_file (session_file ())
	local changed
	xml, changed = xml:gsub ('name="range1"(.-)flags="IsRangeMarker"', 'name="session"%1flags="IsSessionRange"', 1)
	if changed ~= 1 then
		error ("no range marker in the saved session to turn into the session range")
	end
	write_file (session_file (), xml)
	for i, path in ipairs (sources) do
		write_file (path, read_file (job.input.channels[i]))
	end

	if load_session (job.session, job.name) == nil then
		error ("load_session failed after placing the input")
	end
end

local function the_track ()
	local route = Session:route_by_name ("Jittle")
	if route:isnil () then
		error ("the session has no track named Jittle")
	end
	return route:to_track ()
end

-- The buffer size and the session range as Ardour holds them, checked against the job.
local function check_session ()
	if Session:get_block_size () ~= job.buffer then
		error (string.format ("the session runs at buffer size %d, not %d", Session:get_block_size (), job.buffer))
	end
	local range = Session:locations ():session_range_location ()
	if range == nil then
		error ("the session has no session range")
	end
	local first, last = range:start ():samples (), range:_end ():samples ()
	if first ~= 0 or last ~= job.input.length then
		error (string.format ("the session range is %d..%d, not 0..%d", first, last, job.input.length))
	end
end

-- Plug-ins and controls -------------------------------------------------------------------------

local function insert_processors (track)
	if job.log_calls then
		local log = ARDOUR.LuaAPI.new_luaproc (Session, "Jittle test process log")
		if log:isnil () then
			error ("the process-call log script was not found")
		end
		track:add_processor_by_index (log, 0, nil, true)
	end
	if job.plugin then
		-- Its automation kept in samples: Ardour 7.3 cuts a plug-in's calls at automation points only
		-- when they are kept in audio time (its default keeps them in beats, and then a point changes
		-- the control from the next call on).
		local plugin = ARDOUR.LuaAPI.new_plugin_with_time_domain (Session, job.plugin.id,
			ARDOUR.PluginType[job.plugin.type], Temporal.TimeDomain.AudioTime, "")
		if plugin:isnil () then
			error ("Ardour found no " .. job.plugin.type .. " plug-in " .. job.plugin.id)
		end
		-- After the log, so that the log sees every call in the order the plug-in gets it.
		track:add_processor_by_index (plugin, job.log_calls and 1 or 0, nil, true)
	end
	if job.latency_after > 0 then
		local latent = ARDOUR.LuaAPI.new_plugin (Session, "urn:jittle:test:latency", ARDOUR.PluginType.LV2, "")
		if latent:isnil () then
			error ("the tests' latency plug-in was not found")
		end
		track:add_processor_by_index (latent, job.log_calls and 2 or 1, nil, true)
		-- Its delay is its first control port.
		if not ARDOUR.LuaAPI.set_processor_param (latent, 0, job.latency_after) then
			error ("the latency plug-in refused a delay of " .. job.latency_after)
		end
		-- Ardour learns a plug-in's latency from its runs and compensates it a moment later; an export
		-- started before then would not roll in.
		for _ = 1, 200 do
			if Session:worst_latency_preroll () == job.latency_after then
				break
			end
			ARDOUR.LuaAPI.usleep (50000)
		end
		if Session:worst_latency_preroll () ~= job.latency_after then
			error (string.format ("Ardour compensates %d samples, not the plug-in's %d",
				Session:worst_latency_preroll (), job.latency_after))
		end
	end
end

local function the_plugin (track)
	for i = 0, 16 do
		local processor = track:nth_plugin (i)
		if processor:isnil () then
			break
		end
		local insert = processor:to_plugininsert ()
		local name = insert:isnil () and "" or insert:plugin (0):name ()
		if not insert:isnil () and name ~= "Jittle test process log" and name ~= "Jittle test latency" then
			return processor
		end
	end
	error ("the track holds no Jittle")
end

-- A control is addressed either by the plug-in's parameter number (a VST3 parameter's index, an
-- LV2 control port's index) or, for an LV2 parameter that Ardour shows as a property, by the
-- property's URI, which it names "property-URI".
local function find_control (processor, address)
	local automatable = processor:to_automatable ()
	if address.port ~= nil then
		local control = automatable:automation_control (
			Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, address.port), false)
		if control:isnil () then
			error ("no control at parameter " .. address.port .. " for " .. address.id)
		end
		if address.name ~= nil and control:name () ~= address.name then
			error (string.format ("parameter %d is '%s', expected '%s' (%s)", address.port, control:name (), address.name, address.id))
		end
		return control
	end
	-- ARDOUR.AutomationType has no name for property automation in 7.3's bindings; the name tells.
	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)
		if not control:isnil () and control:name () == "property-" .. address.property then
			return control
		end
	end
	error ("no property " .. address.property .. " for " .. address.id)
end

local function set_controls (processor)
	for _, setting in ipairs (job.controls or {}) do
		find_control (processor, setting):set_value (setting.value, PBD.GroupControlDisposition.NoGroup)
	end
end

-- Steps of a parameter in Play mode: the value holds from each point to the next.
local function set_automation (processor)
	for _, lane in ipairs (job.automation or {}) do
		local control = find_control (processor, lane)
		local list = control:alist ()
		list:set_interpolation (Evoral.InterpolationStyle.Discrete)
		for _, point in ipairs (lane.points) do
			list:add (Temporal.timepos_t (point[1]), point[2], false, false)
		end
		control:set_automation_state (ARDOUR.AutoState.Play)
	end
end

-- Writes "ID VALUE" a line for each control the job names, as Ardour's controls show them.
local function write_controls (processor, name)
	local lines = {}
	for _, address in ipairs (job.readback or {}) do
		local value = find_control (processor, address):get_value ()
		table.insert (lines, string.format ("%s %.17g\n", address.id, value))
	end
	write_file (out_path (name), table.concat (lines))
end

-- Ardour's own view of each of the plug-in's controls, a line each: its label, whether its generic
-- controls show a list of named choices, whole numbers only, or a switch, and its range.
local function write_descriptors (processor)
	local lines = {}
	for n = 0, 127 do
		local ok, line = pcall (function ()
			local _, _, descriptor = ARDOUR.LuaAPI.plugin_automation (processor, n)
			return string.format ("%s\t%d\t%d\t%d\t%.17g\t%.17g\n", descriptor.label, descriptor.enumeration and 1 or 0,
				descriptor.integer_step and 1 or 0, descriptor.toggled and 1 or 0, descriptor.lower, descriptor.upper)
		end)
		-- Outputs have no descriptor; past the last control there is none either.
		if ok then
			table.insert (lines, line)
		end
	end
	write_file (out_path ("descriptors"), table.concat (lines))
end

-- The latencies Ardour compensates: with any, an export rolls the transport in from before the
-- session's start by the worst of them rounded up to whole buffers.
local function write_latencies (track)
	write_file (out_path ("latencies"), string.format ("%d %d\n", Session:worst_latency_preroll (),
		track:playback_latency (false)))
end

local function set_tempo ()
	local map = Temporal.TempoMap.fetch_writable ()
	map:set_tempo (Temporal.Tempo (job.tempo, job.tempo, 4), Temporal.timepos_t (0))
	Temporal.TempoMap.update (map)
end

-- Passes ------------------------------------------------------------------------------------------

local function log_memory (track)
	if not job.log_calls then
		return nil
	end
	for i = 0, 16 do
		local processor = track:nth_plugin (i)
		if processor:isnil () then
			break
		end
		local plugin = processor:to_plugininsert ():plugin (0)
		if plugin:name () == "Jittle test process log" then
			return plugin:to_luaproc ():shmem ()
		end
	end
	error ("the process-call log is missing from the track")
end

-- The calls since the log was reset, one a line, after the latencies Ardour compensated: a
-- processor is handed the transport position plus its route's signal and output latency, so with
-- these all 0 the logged positions are the plug-in's.
local function write_calls (track, memory, name)
	local count = memory:atomic_get_int (0)
	local calls = memory:to_int (2):array ()
	local lines = {
		string.format ("# latency worst_preroll %d\n", Session:worst_latency_preroll ()),
		string.format ("# latency worst_output %d\n", Session:worst_output_latency ()),
		string.format ("# latency track_signal %d\n", track:signal_latency ()),
		string.format ("# latency track_playback %d\n", track:playback_latency (false)),
		"# samples position rolling beats ticks tempo*1000\n",
	}
	for i = 0, count - 1 do
		local base = i * 6
		table.insert (lines, string.format ("%d %d %d %d %d %d\n", calls[base + 1], calls[base + 2], calls[base + 3],
			calls[base + 4], calls[base + 5], calls[base + 6]))
	end
	write_file (out_path (name), table.concat (lines))
end

-- A fresh exporter for each export, kept until the session closes. Ardour 7.3 corrupts memory
-- now and then when an exporter is freed after another one has exported (it frees its channels
-- twice), and a reused exporter writes an empty file the second time.
local function export_master (label)
	local exporter = Session:simple_export ()
	table.insert (exporters, exporter)
	exporter:set_folder (job.out)
	if not exporter:set_preset (job.export_preset) then
		error ("export preset " .. job.export_preset .. " not found")
	end
	exporter:set_name (label)
	if not exporter:run_export () then
		error ("export " .. label .. " failed")
	end
end

-- The bounce writes one file per channel into the session; they are copied out as LABEL.N.wav.
local function bounce_track (track, label)
	local region = track:bounce_range (0, job.input.length, ARDOUR.InterThreadInfo (), track:main_outs (), false, label)
	if region:isnil () then
		error ("bounce " .. label .. " failed")
	end
	local channel = 0
	for source in region:to_audioregion ():master_sources ():iter () do
		channel = channel + 1
		write_file (out_path (label .. "." .. channel .. ".wav"), read_file (source:to_filesource ():path ()))
	end
end

local function run_pass (pass)
	local track = the_track ()
	local memory = log_memory (track)
	-- A few stopped cycles before the log starts.
	ARDOUR.LuaAPI.usleep (50000)
	if memory then
		memory:atomic_set_int (0, 0)
	end
	if pass.export then
		export_master (pass.label)
		-- As the export found them: Ardour works latencies out again once the plug-ins have run.
		write_latencies (track)
	end
	if pass.bounce then
		bounce_track (track, pass.label .. ".bounce")
	end
	if memory then
		write_calls (track, memory, pass.label .. ".calls")
	end
end

local function run_passes (passes)
	for _, pass in ipairs (passes or {}) do
		run_pass (pass)
		say ("pass " .. pass.label .. " done")
	end
end

-- The job ---------------------------------------------------------------------------------------

-- Each step finds the track again and keeps its objects in its own locals, so that none is alive
-- when the session closes.
local function set_up ()
	check_session ()
	local track = the_track ()
	insert_processors (track)
	set_tempo ()
	if job.plugin then
		local plugin = the_plugin (track)
		set_controls (plugin)
		set_automation (plugin)
		write_controls (plugin, "controls.set")
		if job.describe then
			write_descriptors (plugin)
		end
	end
end

local function read_back ()
	check_session ()
	if job.plugin then
		write_controls (the_plugin (the_track ()), "controls.reopened")
	end
end

build_session ()
set_up ()
run_passes (job.passes)
if job.reopen then
	Session:save_state ("", false, false, false, false, false)
	close ()
	if load_session (job.session, job.name) == nil then
		error ("reopening the saved session failed")
	end
	read_back ()
	run_passes (job.reopen)
end
close ()

write_file (out_path ("finished"), "")
say ("session script finished")
