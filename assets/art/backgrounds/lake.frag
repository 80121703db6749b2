<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 0 {{HORIZON}} Q 40 {{HORIZON-14}} 80 {{HORIZON-8}} T 160 {{HORIZON-6}} T 240 {{HORIZON-12}} T 320 {{HORIZON-6}} L 320 {{HORIZON}} Z" fill="#3f9a5a"/>
<g fill="#2d7a46"><path d="M 40 {{HORIZON-8}} L 48 {{HORIZON-34}} L 56 {{HORIZON-8}} Z"/><path d="M 60 {{HORIZON-8}} L 70 {{HORIZON-40}} L 80 {{HORIZON-8}} Z"/><path d="M 250 {{HORIZON-10}} L 258 {{HORIZON-36}} L 266 {{HORIZON-10}} Z"/><path d="M 270 {{HORIZON-8}} L 278 {{HORIZON-30}} L 286 {{HORIZON-8}} Z"/></g>
</g>
